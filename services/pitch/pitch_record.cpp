/*
 * Carries a pitch comparison between memory and one line of JSON, and saves that line beside a
 * take. The writer and the reader share the key names, the format number and null for a missing
 * value, so a change to one side needs the same change on the other. ReadPitchRecord checks the
 * parts in turn and stops at the first that does not fit. Times and F0 values are rounded on
 * writing, so they come back close to the tracked ones, not identical; medians and the figure are
 * not rounded.
 */
#include "services/pitch/pitch_record.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <cmath>

#include "services/take_store.h"

namespace orvanta::pitch {
namespace {

constexpr int kFormat = 1;

// Times to the tenth of a millisecond and F0 to the hundredth of a hertz:
// finer than the tracker's step and than the ear, and the file stays small.
double Rounded(double value, double unit) {
  // Rounds to whole units and scales back: 1.23456 with unit 1e-4 is 12345.6 units, so 12346, so
  // about 1.2346.
  return std::round(value / unit) * unit;
}

QJsonValue Optional(const std::optional<double>& value) {
  return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

QJsonObject ContourJson(const PitchContour& contour, const std::optional<double>& median) {
  QJsonArray times, f0;
  for (const PitchFrame& frame : contour) {
    times.append(Rounded(frame.time, 1e-4));
    // An unvoiced frame still takes a place, as null, so that both arrays keep the same length and
    // index i means the same frame in each.
    f0.append(frame.voiced() ? QJsonValue(Rounded(frame.f0, 0.01)) : QJsonValue(QJsonValue::Null));
  }
  return {{"median_hz", Optional(median)}, {"times", times}, {"f0_hz", f0}};
}

// A number, or null where `nullable`; false for anything else.
bool ReadNumber(const QJsonValue& value, bool nullable, std::optional<double>& out) {
  if (value.isDouble() && std::isfinite(value.toDouble())) {
    out = value.toDouble();
    return true;
  }
  // Clears `out` on failure as well as on an accepted null, so no earlier value stays behind.
  out.reset();
  return nullable && value.isNull();
}

bool ReadContour(const QJsonValue& value, PitchContour& contour, std::optional<double>& median) {
  const QJsonObject object = value.toObject();
  const QJsonArray times = object.value("times").toArray(), f0 = object.value("f0_hz").toArray();
  // toArray turns a missing or wrongly typed value into an empty array. Without the isArray
  // checks, two missing arrays would pass as equal in size.
  if (!value.isObject() || !object.value("times").isArray() || !object.value("f0_hz").isArray() ||
      times.size() != f0.size() || !ReadNumber(object.value("median_hz"), true, median))
    return false;
  for (qsizetype i = 0; i < times.size(); ++i) {
    std::optional<double> time, hz;
    // A voiced F0 must be above 0, because 0 is what a null becomes on the next line and is the
    // tracker's mark for an unvoiced frame.
    if (!ReadNumber(times[i], false, time) || !ReadNumber(f0[i], true, hz) || (hz && *hz <= 0)) return false;
    contour.push_back({*time, hz.value_or(0)});
  }
  return true;
}

}  // namespace

PitchRecord MakePitchRecord(const LessonPage& page, int phrase, const PitchContour& speaker,
                            const PitchContour& learner, const ContourComparison& comparison) {
  // The values follow the order of PitchRecord's fields. The two contours share a type, as do the
  // medians and the figure, so swapping them would still compile.
  return {page, phrase, speaker, learner, comparison.speaker.medianHz, comparison.learner.medianHz, comparison.figure};
}

QByteArray PitchRecordJson(const PitchRecord& record) {
  const QJsonObject phrase{{"course_folder", record.page.courseFolder},
                           {"kind", ModeName(record.page.mode)},
                           {"page", record.page.page},
                           {"number", record.phrase}};
  const QJsonObject object{{"format", kFormat},
                           {"phrase", phrase},
                           {"speaker", ContourJson(record.speaker, record.speakerMedianHz)},
                           {"learner", ContourJson(record.learner, record.learnerMedianHz)},
                           {"figure_semitones", Optional(record.figure)}};
  // Compact output has no line breaks of its own, so the record is exactly one line.
  return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<PitchRecord> ReadPitchRecord(const QByteArray& json, QString& error) {
  QJsonParseError parse;
  const QJsonDocument document = QJsonDocument::fromJson(json, &parse);
  if (parse.error != QJsonParseError::NoError) {
    error = QStringLiteral("not JSON: %1 at byte %2").arg(parse.errorString()).arg(parse.offset);
    return std::nullopt;
  }
  const QJsonObject object = document.object();
  // A missing or non-numeric format reads as 0 and is turned away here, as is valid JSON whose top
  // level is not an object.
  if (object.value("format").toInt() != kFormat) {
    error = QStringLiteral("not a pitch record of format %1").arg(kFormat);
    return std::nullopt;
  }
  PitchRecord record;
  const QJsonObject phrase = object.value("phrase").toObject();
  const std::optional<LessonMode> mode = ModeNamed(phrase.value("kind").toString());
  // The full-text fallback only fills the field for now: an unknown kind leaves `mode` empty, and
  // the check below rejects it.
  record.page = {phrase.value("course_folder").toString(), mode.value_or(LessonMode::FullText),
                 phrase.value("page").toInt()};
  record.phrase = phrase.value("number").toInt();
  if (!phrase.value("course_folder").isString() || !mode || !phrase.value("page").isDouble() ||
      !phrase.value("number").isDouble()) {
    error = QStringLiteral("the phrase needs a course folder, a kind, a page and a number");
    return std::nullopt;
  }
  // A failed contour may already have added some frames to `record`, which is dropped as a whole
  // on return.
  if (!ReadContour(object.value("speaker"), record.speaker, record.speakerMedianHz) ||
      !ReadContour(object.value("learner"), record.learner, record.learnerMedianHz)) {
    error = QStringLiteral("a contour needs as many times as F0 values, numbers (F0 above 0 or null)");
    return std::nullopt;
  }
  if (!ReadNumber(object.value("figure_semitones"), true, record.figure)) {
    error = QStringLiteral("the figure is neither a number nor null");
    return std::nullopt;
  }
  return record;
}

QString WritePitchRecordBeside(const QString& takePath, const PitchRecord& record) {
  const QString path = PitchFileOfTake(takePath);
  const QByteArray json = PitchRecordJson(record);
  QSaveFile file(path);
  // QSaveFile writes to a temporary file and puts it in place only on commit. If opening, writing
  // or committing fails, a record already at that path stays as it was.
  if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.commit()) return {};
  return path;
}

}  // namespace orvanta::pitch
