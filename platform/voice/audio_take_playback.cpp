#include "platform/voice/audio_take_playback.h"

#include <QAudioSink>
#include <QFile>
#include <QMediaDevices>
#include <QTimer>

#include "platform/voice/wav_pcm.h"

namespace orvanta {

AudioTakePlayback::AudioTakePlayback() = default;
AudioTakePlayback::~AudioTakePlayback() {
  Stop();
}

bool AudioTakePlayback::Play(const QString& path) {
  Stop();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const std::optional<WavPcm> pcm = ReadWav(file.readAll());
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (!pcm || device.isNull()) return false;
  QAudioFormat format;
  format.setSampleRate(pcm->sampleRate);
  format.setChannelCount(pcm->channels);
  format.setSampleFormat(QAudioFormat::Int16);
  samples_.setData(pcm->samples);
  samples_.open(QIODevice::ReadOnly);
  sink_ = std::make_unique<QAudioSink>(device, format);
  connect(sink_.get(), &QAudioSink::stateChanged, this, &AudioTakePlayback::StateChanged);
  sink_->start(&samples_);
  if (sink_->error() == QAudio::NoError) return true;
  Stop();
  return false;
}

void AudioTakePlayback::Stop() {
  if (!sink_) return;
  sink_->disconnect(this);
  sink_->stop();
  sink_.reset();
  samples_.close();
}

void AudioTakePlayback::StateChanged() {
  // Idle: every sample was handed over and played; Stopped with an error:
  // the output failed.
  const QAudio::State state = sink_->state();
  if (state != QAudio::IdleState && !(state == QAudio::StoppedState && sink_->error() != QAudio::NoError)) return;
  // Idle comes once the last samples are handed to the sound server, which
  // still holds up to a buffer of them: the sink stays until they played.
  const int drainMs = static_cast<int>(sink_->format().durationForBytes(sink_->bufferSize()) / 1000) + 200;
  QTimer::singleShot(drainMs, sink_.get(), [this] {
    Stop();
    if (finished_) finished_();
  });
}

}  // namespace orvanta
