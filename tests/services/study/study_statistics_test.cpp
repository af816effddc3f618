// The study log's figures from real records, on the local clock of a time
// zone the test sets.
#include "services/study/study_statistics.h"

#include <gtest/gtest.h>

#include "tests/services/study/study_records.h"

namespace orvanta::study {
namespace {

using std::chrono::seconds;

class StudyStatisticsTest : public testing::Test {
 protected:
  void SetUp() override {
    // Set before any time is made, as LocalTime() reads the zone at the moment of the call.
    UseTimeZone("Asia/Shanghai");
    records_.Open();
  }
  // The zone belongs to the whole process and would otherwise leak into the tests that run next.
  void TearDown() override { UseTimeZone("UTC"); }

  // A page shown at `localStart` for `onScreen` (none: still on screen).
  void View(const char* localStart, std::optional<seconds> onScreen, int page = 1) {
    // The time on screen is handed in rather than measured, so no test has to wait. With no
    // onScreen the row keeps its start and gets no seconds.
    const auto view = records_.store().StartPageView({"1", LessonMode::LessonText, page}, LocalTime(localStart));
    ASSERT_TRUE(view);
    if (onScreen) records_.store().FinishPageView(*view, *onScreen);
  }
  StudyStatistics Read(const char* localNow, int dayStartHour = kDefaultDayStartHour) {
    const auto stats = ReadStudyStatistics(records_.database(), LocalTime(localNow), StudyDay(dayStartHour));
    EXPECT_TRUE(stats);
    // On failure the EXPECT above has already failed the test; the empty figures just let the
    // caller go on without reading an empty optional.
    return stats.value_or(StudyStatistics{});
  }

  StudyRecords records_;
};

// The totals expected when the same five views are split at dayStartHour.
struct DayRule {
  int dayStartHour;
  std::vector<DayTotals> days;
  int pagesToday;
};

void PrintTo(const DayRule& rule, std::ostream* os) {
  *os << "day start " << rule.dayStartHour;
}

class DayStartTest : public StudyStatisticsTest, public testing::WithParamInterface<DayRule> {};

TEST_P(DayStartTest, PagesCountForTheDayTheirStartFallsIn) {
  View("2026-03-01T10:00", seconds(300));
  View("2026-03-02T03:30", seconds(120));  // late at night
  View("2026-03-02T04:30", seconds(60));
  View("2026-03-03T00:10", seconds(600));
  View("2026-03-03T09:00", std::nullopt);  // on screen now
  const StudyStatistics stats = Read("2026-03-03T12:00", GetParam().dayStartHour);
  EXPECT_EQ(stats.today, QDate(2026, 3, 3));
  // An ASSERT, since the loop below indexes both lists by the size of one.
  ASSERT_EQ(stats.days.size(), GetParam().days.size());
  for (std::size_t i = 0; i < stats.days.size(); ++i) {
    EXPECT_EQ(stats.days[i].day, GetParam().days[i].day);
    EXPECT_DOUBLE_EQ(stats.days[i].minutes, GetParam().days[i].minutes) << i;
    EXPECT_EQ(stats.days[i].pages, GetParam().days[i].pages) << i;
  }
  EXPECT_EQ(stats.pagesToday, GetParam().pagesToday);
  EXPECT_EQ(stats.pagesInAll, 5);
  // Both day starts leave a page on each of the three days, so the streak does not depend on the
  // parameter.
  EXPECT_EQ(stats.streakDays, 3);
}

// With the day starting at 4, 03:30 on the 2nd belongs to the 1st (5 + 2 = 7 minutes) and 00:10 on
// the 3rd to the 2nd (1 + 10 = 11). Starting at 0, the minutes are 5, 2 + 1 = 3 and 10. The page
// still on screen adds a page to the 3rd but no minutes.
INSTANTIATE_TEST_SUITE_P(
    Hours, DayStartTest,
    testing::Values(DayRule{4, {{QDate(2026, 3, 1), 7, 2}, {QDate(2026, 3, 2), 11, 2}, {QDate(2026, 3, 3), 0, 1}}, 1},
                    DayRule{0, {{QDate(2026, 3, 1), 5, 1}, {QDate(2026, 3, 2), 3, 2}, {QDate(2026, 3, 3), 10, 2}}, 2}));

// 04:00 here is 22:30 UTC, and the two views start at 22:20 and 22:35 UTC. Splitting days on whole
// UTC hours would put both on the same day.
TEST_F(StudyStatisticsTest, DayStartsOnTheHourInAZoneHalfAnHourOffTheHour) {
  UseTimeZone("Asia/Kolkata");  // UTC+5:30
  View("2026-03-02T03:50", seconds(60));
  View("2026-03-02T04:05", seconds(120));
  const StudyStatistics stats = Read("2026-03-02T12:00");
  ASSERT_EQ(stats.days.size(), 2u);
  EXPECT_EQ(stats.days[0].day, QDate(2026, 3, 1));
  EXPECT_DOUBLE_EQ(stats.days[0].minutes, 1);
  EXPECT_EQ(stats.days[1].day, QDate(2026, 3, 2));
  EXPECT_DOUBLE_EQ(stats.days[1].minutes, 2);
}

TEST_F(StudyStatisticsTest, TakesCountForTheDayTheyWereMadeIn) {
  for (const char* made : {"2025-12-24T10:00", "2026-03-01T10:00", "2026-03-03T03:50", "2026-03-03T04:10",
                           "2026-03-03T11:59", "2026-03-04T04:00"})
    ASSERT_TRUE(
        records_.store().LogTake({"1", LessonMode::Words, 2}, LocalTime(made), std::chrono::milliseconds(3000)));
  const StudyStatistics stats = Read("2026-03-03T12:00");
  // 04:10 and 11:59 count. The take at 04:00 on the 4th lies after this "now" and shows up in
  // takesInAll alone.
  EXPECT_EQ(stats.takesToday, 2) << "3:50 is the day before's";
  EXPECT_EQ(stats.takesInAll, 6);
  EXPECT_EQ(stats.pagesInAll, 0) << "a take is no page shown";
  EXPECT_EQ(Read("2026-03-04T03:59").takesToday, 2) << "until 4:00 it is still the 3rd";
  EXPECT_EQ(Read("2026-03-04T04:30").takesToday, 1) << "from 4:00 it is the 4th";
}

TEST_F(StudyStatisticsTest, IntonationFiguresAreMeansOfTheComparedTakesTodayAndOverSevenDays) {
  const LessonPage page{"1", LessonMode::Words, 2};
  const std::pair<const char*, std::optional<double>> takes[] = {
      {"2026-02-24T10:00", 9.0},  // eight days before: outside the week
      {"2026-02-25T10:00", 3.0},  // the week's first day
      {"2026-03-03T03:50", 2.0},  // the day before's
      {"2026-03-03T10:00", 1.0}, {"2026-03-03T11:00", 0.5}, {"2026-03-03T11:30", std::nullopt},  // no phrase compared
  };
  for (const auto& [made, figure] : takes) {
    ASSERT_TRUE(records_.store().LogTake(page, LocalTime(made), std::chrono::milliseconds(3000)));
    if (figure) {
      // The take is found again by its page and the exact time it was logged with.
      ASSERT_TRUE(records_.store().SetTakePitchFigure(page, LocalTime(made), *figure));
    }
  }
  const StudyStatistics stats = Read("2026-03-03T12:00");
  ASSERT_TRUE(stats.pitchToday);
  // (1.0 + 0.5) / 2: the take without a figure is left out of the mean instead of counting as 0.
  EXPECT_DOUBLE_EQ(*stats.pitchToday, 0.75);
  ASSERT_TRUE(stats.pitchLastWeek);
  // The week is today and the six days before it, 25 February to 3 March. The 03:50 take is the
  // 2nd's, so it counts here but not in pitchToday.
  EXPECT_DOUBLE_EQ(*stats.pitchLastWeek, (3.0 + 2.0 + 1.0 + 0.5) / 4);
  EXPECT_FALSE(Read("2026-03-05T12:00").pitchToday) << "no takes that day";
  // That week begins on 6 March, after the last take. An empty optional keeps "no takes" apart
  // from a mean of 0.
  EXPECT_FALSE(Read("2026-03-12T12:00").pitchLastWeek) << "none in the week";
}

TEST_F(StudyStatisticsTest, StreakHoldsUntilTodayEndsAndAGapBreaksIt) {
  for (const char* day : {"2026-02-20T10:00", "2026-02-22T10:00", "2026-02-23T10:00", "2026-02-24T23:00"})
    View(day, seconds(60));
  // The 22nd, 23rd and 24th; the missing 21st cuts off the 20th.
  EXPECT_EQ(Read("2026-02-25T03:59").streakDays, 3) << "before 4:00 it is still the 24th";
  EXPECT_EQ(Read("2026-02-25T20:00").streakDays, 3) << "today may still come";
  EXPECT_EQ(Read("2026-02-26T08:00").streakDays, 0) << "a whole day without a page";
}

TEST_F(StudyStatisticsTest, TheLastYearIsShownAndALongerStreakCountsInFull) {
  // Every day for 400 days up to today, a page of a minute.
  const QDateTime today(QDate(2026, 3, 3), QTime(10, 0));
  for (int back = 399; back >= 0; --back)
    View(today.addDays(-back).toString(Qt::ISODate).toLatin1().constData(), seconds(60));
  const StudyStatistics stats = Read("2026-03-03T12:00");
  EXPECT_EQ(stats.streakDays, 400);
  ASSERT_EQ(stats.days.size(), 365u);
  // 365 days with today as the last begin 364 days back, on 4 March 2025, while the streak goes on
  // past that edge.
  EXPECT_EQ(stats.days.front().day, QDate(2026, 3, 3).addDays(-364));
  EXPECT_EQ(stats.pagesInAll, 400);
}

TEST_F(StudyStatisticsTest, ReviewsDueEachOfTheNextSevenDaysTheOverdueToday) {
  const StudyTime start = LocalTime("2026-02-01T10:00");
  // New cards graded Again come due minutes later: overdue by now.
  for (int page = 1; page <= 2; ++page)
    ASSERT_TRUE(records_.store().GradePage({"1", LessonMode::Words, page}, Grade::Again, start, {}));
  // A card imported with its last review long ago comes due on a day of
  // its own; where it lands is the scheduler's, the count's day is ours.
  ASSERT_TRUE(records_.store().ImportReviewLog(
      {{"2/kewen/1", start, Grade::Good, CardState::New, 0},
       {"2/kewen/1", start + std::chrono::minutes(10), Grade::Good, CardState::Learning, 0}}));
  const StudyTime due = records_.store().Card({"2", LessonMode::LessonText, 1}).due;
  // Taking off the four hours before the day starts gives the study day: due at 02:00 on the 10th
  // becomes 22:00 on the 9th.
  const QDate dueDay = QDateTime::fromMSecsSinceEpoch(due.time_since_epoch().count()).addSecs(-4 * 3600).date();
  // Two days before the due day, so that the card must land at index 2 wherever the scheduler puts
  // it.
  const QDateTime now = QDateTime(dueDay.addDays(-2), QTime(12, 0));

  const StudyStatistics stats = Read(now.toString(Qt::ISODate).toLatin1().constData());
  // The two overdue word cards are counted at index 0, today.
  EXPECT_EQ(stats.dueOnDay, (std::array<int, 7>{2, 0, 1, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace orvanta::study
