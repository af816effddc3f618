#pragma once
// What the study log shows: minutes a day over the last year, the streak,
// the pages today and in all, the takes of listen and repeat today and in
// all with how close their intonation came, and the reviews due in each of the next 7
// days, each by its study day (see StudyDay).
#include <QDate>
#include <array>
#include <optional>
#include <vector>

#include "services/lesson_tree/study_day.h"
#include "services/study/fsrs_scheduler.h"
#include "services/study/study_database.h"

namespace orvanta::study {

struct DayTotals {
  QDate day;
  double minutes = 0;  // on screen, of the pages left that day
  int pages = 0;       // shown
};

struct StudyStatistics {
  QDate today;
  std::vector<DayTotals> days;  // the days with pages shown of the 365 up to today, oldest first
  int streakDays = 0;           // days in a row with pages shown, up to today (or yesterday, until today has one)
  int pagesToday = 0;
  int pagesInAll = 0;
  int takesToday = 0;  // kept
  int takesInAll = 0;
  // The mean figure of the takes compared with the phrase before them
  // (semitones off the speaker's intonation), today and over the last 7
  // days (today and the 6 before); none without such takes.
  std::optional<double> pitchToday;
  std::optional<double> pitchLastWeek;
  std::array<int, 7> dueOnDay{};  // reviews due today (overdue included), tomorrow, ...
};

// Nothing when the records are unavailable.
std::optional<StudyStatistics> ReadStudyStatistics(StudyDatabase& database, StudyTime now,
                                                   const StudyDay& studyDay = StudyDay());

}  // namespace orvanta::study
