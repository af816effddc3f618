#pragma once
// Where the study log's calendar heat map puts each day: a column per week
// (Monday at the top), the oldest week on the left and today's in the last
// column, each day's cell shaded by its minutes; and the words of its
// figures. Plain geometry and text, so that the window only paints.
#include <QDate>
#include <QPoint>
#include <QRect>
#include <QString>
#include <vector>

#include "services/study/study_statistics.h"

namespace orvanta {

struct HeatMapCell {
  QDate day;
  QRect rect;     // in the heat map's coordinates, whole pixels
  int level = 0;  // 0 no study, 1-4 ever more minutes
  double minutes = 0;
};

// Where the window puts the heat map.
inline constexpr QPoint kHeatMapOrigin(48, 64);
inline constexpr int kHeatMapCellSize = 11;
inline constexpr int kHeatMapCellStep = 13;

// The shade of a day's minutes: 0 none, 1 under 10, 2 under 30, 3 under 60,
// 4 an hour or more.
int HeatLevel(double minutes);

// The 365 days up to `stats.today`, oldest first.
std::vector<HeatMapCell> HeatMapCells(const study::StudyStatistics& stats);

// How close the takes' intonation came to the speaker's, in mean semitones
// off it, today and over the last 7 days, as far as takes were compared:
// "音调差 今天 1.2 半音 · 近 7 天 1.6 半音"; empty when none was.
QString IntonationLine(const study::StudyStatistics& stats);

}  // namespace orvanta
