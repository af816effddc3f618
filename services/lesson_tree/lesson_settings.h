#pragma once
// The keys of the settings file, with their defaults, read and written as
// what they hold: the chosen course, the installation prompt's answer, the
// home page, the place last shown of each course and the study keys.
#include <QString>
#include <optional>

#include "services/lesson_tree/lesson_page.h"
#include "services/lesson_tree/study_day.h"
#include "services/settings.h"
#include "services/study/fsrs_scheduler.h"

namespace orvanta {

// A course as the settings file and the catalogue hold it: the page counts
// stay text until a paging mode reads them (see PageCountFromText).
struct CourseChoice {
  QString title;
  QString folder;  // under "\movie\", used as it is
  QString textPages;
  QString wordPages;
  bool operator==(const CourseChoice&) const = default;
};

// The course played while the settings file names none.
CourseChoice DefaultCourse();

// Section "study": each key missing from the file reads as its default.
CourseChoice ReadCourseChoice(const Settings& settings);
// The four keys in one update, so a failed write never leaves the file
// holding half of one course and half of another. True when they landed.
bool WriteCourseChoice(Settings& settings, const CourseChoice& choice);

// The installation prompt's answer as stored; it asks again while the
// answer is exactly "fou" (the default), and stores "shi" once answered.
QString ReadInstallAnswer(const Settings& settings);
bool InstallPromptDue(const QString& answer);
void WriteInstallAnswered(Settings& settings);

// The address the exit command opens: key "homepage" of section "orvanta",
// or `builtIn` when the file has no such key. An empty value opens nothing.
QString ReadHomePage(const Settings& settings, const QString& builtIn);

// The slow speed of a phrase heard again: key "slowspeed" of section
// "orvanta", one of kSlowSpeeds written as "0.75"; a missing key or any other
// value reads as kDefaultSlowSpeed.
inline constexpr double kSlowSpeeds[] = {0.5, 0.6, 0.75, 0.9, 1.0};
inline constexpr double kDefaultSlowSpeed = 0.75;
double ReadSlowSpeed(const Settings& settings);
void WriteSlowSpeed(Settings& settings, double speed);

// The section that holds the place last shown of each course folder.
inline constexpr char kLastPlaceSection[] = "lastplace";
// The stored text of a page's place in its course ("kewen 3", "danci 2" or
// "quanwen"), and the page of `courseFolder` it names; none for text that
// names no place.
QString PlaceText(const LessonPage& page);
std::optional<LessonPage> PlaceFromText(const QString& courseFolder, const QString& text);
// Whether a course folder can be a key of the settings file, and so have a
// place kept.
bool CanKeepPlaceOf(const QString& courseFolder);
// The page kept for `courseFolder`; none when there is none or the folder
// cannot be a key.
std::optional<LessonPage> ReadPlace(const Settings& settings, const QString& courseFolder);

// The study keys of section "orvanta": `weights`, the scheduler's 21 weights
// (from the optimizer, "0.212, 1.2931, ..."), and `daystart`, the hour at
// which a study day starts (0-23, default 4). A key missing there is read
// from section "study", where earlier versions kept it.
struct StudySettings {
  study::SchedulerParameters parameters = study::SchedulerParameters::Defaults();
  StudyDay day;
  // What to tell the learner about a value that could not be used; the
  // default stands in for it.
  std::optional<QString> problem;
};
StudySettings ReadStudySettings(const Settings& settings);

}  // namespace orvanta
