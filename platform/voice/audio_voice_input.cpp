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
// How long an ended take waits for its last samples: a source may hand
// them on in blocks of 2 s.
constexpr int kLateMs = 5000;

double PeakOf(const QByteArray& samples) {
  int peak = 0;
  for (qsizetype at = 0; at + 1 < samples.size(); at += 2)
    peak = std::max(peak, std::abs(int{qFromLittleEndian<qint16>(samples.constData() + at)}));
  return peak / 32768.0;
}

}  // namespace

AudioVoiceInput::AudioVoiceInput() {
  late_.setSingleShot(true);
  late_.setInterval(kLateMs);
  connect(&late_, &QTimer::timeout, this, [this] { FinishTake(true); });
}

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
  // A source that fails at once may already have been closed from its
  // state signal.
  if (!source_ || !device_ || source_->error() != QAudio::NoError) {
    Close();
    if (fault) *fault = VoiceFault::NoDevice;
    return false;
  }
  connect(device_, &QIODevice::readyRead, this, &AudioVoiceInput::Read);
  return true;
}

void AudioVoiceInput::Close() {
  if (!source_) return;
  // The source owns the device it read from and may have let it go already.
  device_ = nullptr;
  source_->disconnect(this);
  source_->stop();
  // Not at once: Close may run inside one of the source's own signals.
  source_.release()->deleteLater();
  recent_.clear();
  DropTake();
}

void AudioVoiceInput::StartTake() {
  Read();
  take_ = recent_.right(kLeadMs * kBytesPerMs);
  recent_.clear();
  taking_ = true;
  wanted_ = -1;
  taken_.start();
}

void AudioVoiceInput::EndTake(std::function<void(const QByteArray& samples)> done) {
  if (!taking_) return;
  Read();
  // The take is as long as it ran, and the lead before it; what the device
  // still holds of that time comes after this call.
  wanted_ = (taken_.elapsed() + kLeadMs) * kBytesPerMs;
  done_ = std::move(done);
  late_.start();
  FinishTake(false);
}

void AudioVoiceInput::DropTake() {
  taking_ = false;
  late_.stop();
  done_ = nullptr;
  take_.clear();
}

void AudioVoiceInput::FinishTake(bool anyway) {
  if (!taking_ || wanted_ < 0 || (take_.size() < wanted_ && !anyway)) return;
  take_.truncate(std::min(take_.size(), wanted_));
  const QByteArray take = std::exchange(take_, {});
  const auto done = std::exchange(done_, nullptr);
  DropTake();
  if (done) done(take);
}

void AudioVoiceInput::Read() {
  if (!device_) return;
  const QByteArray samples = device_->readAll();
  if (samples.isEmpty()) return;
  if (taking_) {
    take_.append(samples);
    FinishTake(false);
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
  device_ = nullptr;
  Close();
  DropTake();
  if (events_.Fault) events_.Fault(opening ? VoiceFault::NoDevice : VoiceFault::ServerGone);
}

}  // namespace orvanta
