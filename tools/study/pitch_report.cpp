/*
 * Writes a pitch contour frame by frame as tab-separated text or compact JSON, leaving out F0
 * wherever voiced() is false.
 */
#include "tools/study/pitch_report.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace orvanta::study {

QByteArray FormatPitchText(const pitch::PitchContour& contour) {
  QByteArray text;
  for (const pitch::PitchFrame& frame : contour)
    text += QByteArray::number(frame.time, 'f', 4) + '\t' +
            (frame.voiced() ? QByteArray::number(frame.f0, 'f', 2) : QByteArray("-")) + '\n';
  return text;
}

QByteArray FormatPitchJson(const pitch::PitchContour& contour) {
  QJsonArray frames;
  // Rounding to the text form's precision, four decimals for time and two for F0, avoids long
  // fractions: 0.0123456 becomes 0.0123. A default QJsonValue is null.
  for (const pitch::PitchFrame& frame : contour)
    frames.append(QJsonObject{{"t", std::round(frame.time * 1e4) / 1e4},
                              {"f0", frame.voiced() ? QJsonValue(std::round(frame.f0 * 100) / 100) : QJsonValue()}});
  return QJsonDocument(frames).toJson(QJsonDocument::Compact) + '\n';
}

}  // namespace orvanta::study
