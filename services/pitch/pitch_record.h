#pragma once
// What is kept beside a take of a page where a phrase was heard: both
// contours as tracked (Hz, with their times), each one's median, the figure
// of the comparison, and which phrase of which page the learner repeated.
// As JSON:
//   {"format": 1,
//    "phrase": {"course_folder": "3", "kind": "kewen", "page": 2, "number": 1},
//    "speaker": {"median_hz": 182.4, "times": [0.02, ...], "f0_hz": [181.9, null, ...]},
//    "learner": {...},
//    "figure_semitones": 1.37}
// with null for an unvoiced frame, and for a median or figure there is none of.
#include <QByteArray>
#include <QString>
#include <optional>

#include "services/lesson_tree/lesson_page.h"
#include "services/pitch/contour_comparison.h"
#include "services/pitch/pitch_tracker.h"

namespace orvanta::pitch {

struct PitchRecord {
  LessonPage page;  // the page the phrase is on
  int phrase = 0;   // its number there, from 1
  PitchContour speaker;
  PitchContour learner;
  std::optional<double> speakerMedianHz;
  std::optional<double> learnerMedianHz;
  std::optional<double> figure;  // semitones; none when either has no voice
};

PitchRecord MakePitchRecord(const LessonPage& page, int phrase, const PitchContour& speaker,
                            const PitchContour& learner, const ContourComparison& comparison);

QByteArray PitchRecordJson(const PitchRecord& record);
// Nothing, with `error` set, when `json` is not such a record.
std::optional<PitchRecord> ReadPitchRecord(const QByteArray& json, QString& error);

// Writes the record beside the take at `takePath` (see PitchFileOfTake),
// whole or not at all. Its path, or an empty string when it could not.
QString WritePitchRecordBeside(const QString& takePath, const PitchRecord& record);

}  // namespace orvanta::pitch
