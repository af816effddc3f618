/*
 * Decodes WAV bytes, accepts only 16-bit PCM, and hands the tracker one channel averaged from them
 * all.
 */
#include "services/pitch/pitch_of_wav.h"

#include "platform/media/wav_summary.h"

namespace orvanta::pitch {

std::optional<PitchContour> PitchOfWav(const QByteArray& file, QString& error) {
  std::string why;
  const std::optional<WavSummary> wav = SummariseWav(file, why);
  if (!wav) {
    error = QString::fromStdString(why);
    return std::nullopt;
  }
  if (wav->formatTag != 1 || wav->bitsPerSample != 16) {
    error = QStringLiteral("not 16-bit PCM (format %1, %2 bits a sample)").arg(wav->formatTag).arg(wav->bitsPerSample);
    return std::nullopt;
  }
  // Must come before the division by `channels` below.
  if (wav->channels < 1 || wav->sampleRate < 1) {
    error = QStringLiteral("no channels or no sample rate in the format chunk");
    return std::nullopt;
  }
  const auto channels = std::size_t(wav->channels);
  // Samples are interleaved by channel; the integer division drops an incomplete last group.
  std::vector<float> mono(wav->samples.size() / channels);
  for (std::size_t i = 0; i < mono.size(); ++i) {
    float sum = 0;
    for (std::size_t c = 0; c < channels; ++c) sum += wav->samples[i * channels + c];
    // Scales to -1..1: stereo samples 16384 and 0 average 8192, which becomes 0.25.
    mono[i] = sum / float(channels) / 32768;
  }
  return TrackPitch(mono, wav->sampleRate);
}

}  // namespace orvanta::pitch
