#include "platform/voice/audio_voice_input.h"

#include <QAudioSource>
#include <QMediaDevices>
#include <QtEndian>
#include <cstdlib>

namespace orvanta {
namespace {

constexpr int kSampleRate = 16000;
constexpr int kBytesPerMs = kSampleRate * 2 / 1000;
// What a take keeps from before the key: the sound server hands samples on
// in blocks, so the ones heard right before the key may still be on their
// way when it comes.
constexpr int kLeadMs = 200;
// Small blocks keep both that delay and the level meter's short.
constexpr int kBufferMs = 50;

double PeakOf(const QByteArray& samples) {
  int peak = 0;
  for (qsizetype at = 0; at + 1 < samples.size(); at += 2)
    peak = std::max(peak, std::abs(int{qFromLittleEndian<qint16>(samples.constData() + at)}));
  return peak / 32768.0;
}

}  // namespace

AudioVoiceInput::AudioVoiceInput() = default;
AudioVoiceInput::~AudioVoiceInput() {
  Close();
}

int AudioVoiceInput::SampleRate() const {
  return kSampleRate;
}

bool AudioVoiceInput::Open(VoiceFault* fault) {
  if (source_) return true;
  const QAudioDevice device = QMediaDevices::defaultAudioInput();
  if (device.isNull()) {
    if (fault) *fault = VoiceFault::NoDevice;
    return false;
  }
  QAudioFormat format;
  format.setSampleRate(kSampleRate);
  format.setChannelCount(1);
  format.setSampleFormat(QAudioFormat::Int16);
  source_ = std::make_unique<QAudioSource>(device, format);
  source_->setBufferSize(kBufferMs * kBytesPerMs);
  connect(source_.get(), &QAudioSource::stateChanged, this, &AudioVoiceInput::StateChanged);
  device_ = source_->start();
  if (!device_ || source_->error() != QAudio::NoError) {
    Close();
    if (fault) *fault = VoiceFault::NoDevice;
    return false;
  }
  connect(device_, &QIODevice::readyRead, this, &AudioVoiceInput::Read);
  return true;
}

void AudioVoiceInput::Close() {
  if (!source_) return;
  source_->disconnect(this);
  if (device_) device_->disconnect(this);
  source_->stop();
  source_.reset();
  device_ = nullptr;
  recent_.clear();
}

void AudioVoiceInput::StartTake() {
  Read();
  take_ = recent_.right(kLeadMs * kBytesPerMs);
  taking_ = true;
}

QByteArray AudioVoiceInput::EndTake() {
  Read();
  taking_ = false;
  recent_.clear();
  return std::exchange(take_, {});
}

void AudioVoiceInput::Read() {
  if (!device_) return;
  const QByteArray samples = device_->readAll();
  if (samples.isEmpty()) return;
  if (taking_) {
    take_.append(samples);
  } else {
    recent_.append(samples);
    if (recent_.size() > 2 * kLeadMs * kBytesPerMs) recent_.remove(0, recent_.size() - kLeadMs * kBytesPerMs);
  }
  if (events_.Level) events_.Level(PeakOf(samples));
}

void AudioVoiceInput::StateChanged() {
  if (!source_ || source_->state() != QAudio::StoppedState || source_->error() == QAudio::NoError) return;
  // The server went away or the device failed: the input is closed, and a
  // later Open tries again.
  const bool opening = device_ == nullptr;
  Close();
  taking_ = false;
  if (events_.Fault) events_.Fault(opening ? VoiceFault::NoDevice : VoiceFault::ServerGone);
}

}  // namespace orvanta
