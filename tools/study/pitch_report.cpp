#include "tools/study/pitch_report.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

#include "platform/media/wav_summary.h"

namespace orvanta::study {

std::optional<pitch::PitchContour> PitchOfWav(const QByteArray& file, QString& error) {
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
  if (wav->channels < 1 || wav->sampleRate < 1) {
    error = QStringLiteral("no channels or no sample rate in the format chunk");
    return std::nullopt;
  }
  const auto channels = std::size_t(wav->channels);
  std::vector<float> mono(wav->samples.size() / channels);
  for (std::size_t i = 0; i < mono.size(); ++i) {
    float sum = 0;
    for (std::size_t c = 0; c < channels; ++c) sum += wav->samples[i * channels + c];
    mono[i] = sum / float(channels) / 32768;
  }
  return pitch::TrackPitch(mono, wav->sampleRate);
}

QByteArray FormatPitchText(const pitch::PitchContour& contour) {
  QByteArray text;
  for (const pitch::PitchFrame& frame : contour)
    text += QByteArray::number(frame.time, 'f', 4) + '\t' +
            (frame.voiced() ? QByteArray::number(frame.f0, 'f', 2) : QByteArray("-")) + '\n';
  return text;
}

QByteArray FormatPitchJson(const pitch::PitchContour& contour) {
  QJsonArray frames;
  for (const pitch::PitchFrame& frame : contour)
    frames.append(QJsonObject{{"t", std::round(frame.time * 1e4) / 1e4},
                              {"f0", frame.voiced() ? QJsonValue(std::round(frame.f0 * 100) / 100) : QJsonValue()}});
  return QJsonDocument(frames).toJson(QJsonDocument::Compact) + '\n';
}

}  // namespace orvanta::study
