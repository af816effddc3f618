// Which study day a moment belongs to, on the local clock of a time zone the
// test sets: the day-start hour, midnight, and the days the clock changes.
#include "services/lesson_tree/study_day.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <cstdlib>
#include <ctime>

namespace orvanta {
namespace {

void UseTimeZone(const char* zone) {
  ::setenv("TZ", zone, 1);
  ::tzset();
}

class StudyDayTest : public testing::Test {
 protected:
  void SetUp() override { UseTimeZone("Europe/Berlin"); }
  void TearDown() override { UseTimeZone("UTC"); }
};

// A moment given by the local clock ("2026-03-03T03:59:59.999").
StudyDay::Moment At(const char* local) {
  const QDateTime time = QDateTime::fromString(QString::fromLatin1(local), Qt::ISODateWithMs);
  EXPECT_TRUE(time.isValid()) << local;
  return StudyDay::Moment(std::chrono::milliseconds(time.toMSecsSinceEpoch()));
}

struct DayCase {
  const char* local;
  int startHour;
  QDate day;        // the study day the moment belongs to
  const char* end;  // when that day ends, local time
};

TEST_F(StudyDayTest, AMomentBelongsToTheDayItsStartHourBegan) {
  const DayCase cases[] = {
      {"2026-03-03T03:59:59.999", 4, QDate(2026, 3, 2), "2026-03-03T04:00:00.000"},  // just before the start
      {"2026-03-03T04:00:00.000", 4, QDate(2026, 3, 3), "2026-03-04T04:00:00.000"},  // at it
      {"2026-03-02T23:59:59.999", 4, QDate(2026, 3, 2), "2026-03-03T04:00:00.000"},  // across midnight
      {"2026-03-03T00:00:00.000", 4, QDate(2026, 3, 2), "2026-03-03T04:00:00.000"},
      {"2026-03-02T23:59:59.999", 0, QDate(2026, 3, 2), "2026-03-03T00:00:00.000"},  // a day from midnight
      {"2026-03-03T00:00:00.000", 0, QDate(2026, 3, 3), "2026-03-04T00:00:00.000"},
      {"2026-03-03T22:59:59.999", 23, QDate(2026, 3, 2), "2026-03-03T23:00:00.000"},
      {"2026-12-31T23:30:00.000", 4, QDate(2026, 12, 31), "2027-01-01T04:00:00.000"},  // across the year
      // The clocks go forward at 2:00 on 29 March 2026: that day is an hour short.
      {"2026-03-29T01:59:59.999", 4, QDate(2026, 3, 28), "2026-03-29T04:00:00.000"},
      {"2026-03-29T03:59:59.999", 4, QDate(2026, 3, 28), "2026-03-29T04:00:00.000"},
      {"2026-03-29T04:00:00.000", 4, QDate(2026, 3, 29), "2026-03-30T04:00:00.000"},
      // The clocks go back at 3:00 on 25 October 2026: that day is an hour long.
      {"2026-10-25T03:30:00.000", 4, QDate(2026, 10, 24), "2026-10-25T04:00:00.000"},
      {"2026-10-25T04:00:00.000", 4, QDate(2026, 10, 25), "2026-10-26T04:00:00.000"},
  };
  for (const DayCase& c : cases) {
    const StudyDay studyDay(c.startHour);
    EXPECT_EQ(studyDay.Of(At(c.local)), c.day) << c.local << " from " << c.startHour;
    EXPECT_EQ(studyDay.EndOf(At(c.local)), At(c.end)) << c.local << " from " << c.startHour;
  }
}

TEST_F(StudyDayTest, TheDaysAroundAChangeOfTheClockAreAnHourShortAndAnHourLong) {
  const StudyDay studyDay;
  using std::chrono::hours;
  EXPECT_EQ(studyDay.Start(QDate(2026, 3, 29)) - studyDay.Start(QDate(2026, 3, 28)), hours(23));
  EXPECT_EQ(studyDay.Start(QDate(2026, 10, 25)) - studyDay.Start(QDate(2026, 10, 24)), hours(25));
}

// A start hour the clock skips: the day starts at the first moment after.
TEST_F(StudyDayTest, ADayWhoseStartHourIsSkippedStartsWhenTheClockGoesOn) {
  const StudyDay studyDay(2);
  EXPECT_EQ(studyDay.Start(QDate(2026, 3, 29)), At("2026-03-29T03:00:00.000"));
  EXPECT_EQ(studyDay.Of(At("2026-03-29T01:59:59.999")), QDate(2026, 3, 28));
  EXPECT_EQ(studyDay.Of(At("2026-03-29T03:00:00.000")), QDate(2026, 3, 29));
}

TEST(StudyDayHourTest, AnHourOutsideTheClockCountsAsTheDefault) {
  for (const int hour : {-1, 24, 100}) EXPECT_EQ(StudyDay(hour).StartHour(), kDefaultDayStartHour) << hour;
  for (const int hour : {0, 4, 23}) EXPECT_EQ(StudyDay(hour).StartHour(), hour);
}

}  // namespace
}  // namespace orvanta
