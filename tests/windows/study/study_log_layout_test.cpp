// The study log's heat map: a year of days in week columns, today last, each
// shaded by its minutes.
#include "windows/study/study_log_layout.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace orvanta {
namespace {

// Most cases stand in pairs on either side of a threshold, which itself belongs to the higher
// level: 9.9 minutes is level 1 and 10 is level 2. Half a minute already counts as 1, so a short
// day differs from an empty one.
TEST(HeatLevelTest, GrowsWithTheMinutes) {
  const struct {
    double minutes;
    int level;
  } cases[] = {{0, 0}, {0.5, 1}, {9.9, 1}, {10, 2}, {29, 2}, {30, 3}, {59.9, 3}, {60, 4}, {600, 4}};
  for (const auto& c : cases) EXPECT_EQ(HeatLevel(c.minutes), c.level) << c.minutes << " minutes";
}

TEST(HeatMapCellsTest, AYearOfDaysInWeekColumnsWithTodayLast) {
  study::StudyStatistics stats;
  stats.today = QDate(2025, 3, 5);  // a Wednesday
  // The oldest entry is the first day of the 365 that end today.
  stats.days = {{QDate(2025, 3, 5), 75, 9}, {QDate(2025, 3, 3), 12, 2}, {QDate(2024, 3, 6), 5, 1}};
  const std::vector<HeatMapCell> cells = HeatMapCells(stats);

  ASSERT_EQ(cells.size(), 365u);
  EXPECT_EQ(cells.front().day, QDate(2024, 3, 6));
  EXPECT_EQ(cells.front().level, 1);
  const HeatMapCell& today = cells.back();
  EXPECT_EQ(today.day, stats.today);
  EXPECT_EQ(today.level, 4);
  EXPECT_EQ(today.rect.top(), 2 * kHeatMapCellStep) << "Wednesday is the third row";
  // Today is the last cell, so the third from the end is Monday 3 March and the fourth is Sunday 2
  // March.
  const HeatMapCell& monday = cells[cells.size() - 3];
  EXPECT_EQ(monday.level, 2);
  EXPECT_EQ(monday.rect.left(), today.rect.left()) << "Monday starts the week of today";
  EXPECT_EQ(monday.rect.top(), 0);
  EXPECT_EQ(cells[cells.size() - 4].rect.left(), today.rect.left() - kHeatMapCellStep) << "Sunday ends the week before";
  // Tuesday has no entry in the statistics but still gets a cell, at level 0.
  EXPECT_EQ(cells[cells.size() - 2].level, 0);

  // Each day has a place of its own.
  std::set<std::pair<int, int>> places;
  for (const HeatMapCell& cell : cells) places.insert({cell.rect.left(), cell.rect.top()});
  EXPECT_EQ(places.size(), cells.size());
}

// A missing figure is left out together with its label, and the others are rounded to one decimal,
// so 1.56 reads 1.6.
TEST(IntonationLineTest, SaysTheFiguresThereAre) {
  const struct {
    std::optional<double> today, lastWeek;
    const char* line;
  } cases[] = {
      {std::nullopt, std::nullopt, ""},
      {1.24, 1.56, "音调差 今天 1.2 半音 · 近 7 天 1.6 半音"},
      {std::nullopt, 0.8, "音调差 近 7 天 0.8 半音"},
      {2.0, std::nullopt, "音调差 今天 2.0 半音"},
  };
  for (const auto& c : cases) {
    study::StudyStatistics stats;
    stats.pitchToday = c.today;
    stats.pitchLastWeek = c.lastWeek;
    EXPECT_EQ(IntonationLine(stats), QString::fromUtf8(c.line));
  }
}

}  // namespace
}  // namespace orvanta
