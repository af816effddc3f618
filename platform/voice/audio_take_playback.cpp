/*
 * Plays one WAV take at a time. The whole file is read into memory, and the sink pulls its samples
 * from a buffer there after the call has returned. Sink and open buffer come and go together.
 */
#include "platform/voice/audio_take_playback.h"

#include <QAudioSink>
#include <QFile>
#include <QMediaDevices>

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
  return PlayWav(file.readAll());
}

bool AudioTakePlayback::PlayWav(const QByteArray& wav) {
  // QBuffer takes no new data while it is open, so the last take's buffer is closed first.
  Stop();
  const std::optional<WavPcm> pcm = ReadWav(wav);
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (!pcm || device.isNull()) return false;
  QAudioFormat format;
  format.setSampleRate(pcm->sampleRate);
  format.setChannelCount(pcm->channels);
  format.setSampleFormat(QAudioFormat::Int16);
  samples_.setData(pcm->samples);
  samples_.open(QIODevice::ReadOnly);
  sink_ = std::make_unique<QAudioSink>(device, format);
  sink_->start(&samples_);
  if (sink_->error() == QAudio::NoError) return true;
  Stop();
  return false;
}

void AudioTakePlayback::Stop() {
  if (!sink_) return;
  // The sink reads from the buffer, so it goes first.
  sink_->stop();
  sink_.reset();
  samples_.close();
}

}  // namespace orvanta
