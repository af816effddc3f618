/*
 * Computes the heat map's cells and the intonation text from the statistics, without drawing
 * anything.
 */
#include "windows/study/study_log_layout.h"

#include <QStringList>
#include <map>

namespace orvanta {

int HeatLevel(double minutes) {
  if (minutes <= 0) return 0;
  if (minutes < 10) return 1;
  if (minutes < 30) return 2;
  if (minutes < 60) return 3;
  return 4;
}

std::vector<HeatMapCell> HeatMapCells(const study::StudyStatistics& stats) {
  std::map<QDate, double> minutes;
  for (const study::DayTotals& day : stats.days) minutes[day.day] = day.minutes;
  // Going back 364 days gives 365 cells with today included, which span 53 week columns whatever
  // the weekday.
  const QDate first = stats.today.addDays(-364);
  // Column 0 is the week (from Monday) that holds the first day.
  const QDate firstMonday = first.addDays(1 - first.dayOfWeek());
  std::vector<HeatMapCell> cells;
  for (QDate day = first; day <= stats.today; day = day.addDays(1)) {
    // If the first day is a Thursday, firstMonday lies 3 days before it: that day gets column 3 /
    // 7 = 0 and row 3, and the next Monday column 7 / 7 = 1 and row 0.
    const int column = static_cast<int>(firstMonday.daysTo(day) / 7);
    const int row = day.dayOfWeek() - 1;
    // Days without an entry count as 0 minutes, so they still get a cell.
    const double dayMinutes = minutes.contains(day) ? minutes[day] : 0;
    cells.push_back({day, QRect(column * kHeatMapCellStep, row * kHeatMapCellStep, kHeatMapCellSize, kHeatMapCellSize),
                     HeatLevel(dayMinutes), dayMinutes});
  }
  return cells;
}

QString IntonationLine(const study::StudyStatistics& stats) {
  QStringList parts;
  if (stats.pitchToday) parts << QStringLiteral("今天 %1 半音").arg(*stats.pitchToday, 0, 'f', 1);
  if (stats.pitchLastWeek) parts << QStringLiteral("近 7 天 %1 半音").arg(*stats.pitchLastWeek, 0, 'f', 1);
  return parts.isEmpty() ? QString() : QStringLiteral("音调差 ") + parts.join(QStringLiteral(" · "));
}

}  // namespace orvanta
