#pragma once
// Study in the main window, with no display: every page shown is logged
// with its time on screen, the keys 1 to 4 grade the page on screen, and a
// review runs through the course's due pages, most overdue first, one after
// another.
#include <QString>
#include <chrono>
#include <deque>
#include <functional>
#include <optional>

#include "services/lesson_tree/lesson_page.h"
#include "services/lesson_tree/study_day.h"
#include "windows/study/grading_strip.h"
#include "windows/study/study_records.h"

namespace orvanta {

struct StudySessionPorts {
  StudyRecords& records;
  GradingStrip& strip;
  // Where the strip shows; the review's own notes show there too.
  GradingStripView& view;
  std::function<study::StudyTime()> Now;
  std::function<QString()> CourseFolder;
  // Opens a page as the continue offer does.
  std::function<void(const LessonPage& page)> OpenPlace;
  StudyDay studyDay;
};

// "今天有 12 页需要复习 · 按 R 开始".
QString DueOfferText(int duePages);

class StudySession {
 public:
  // Throws std::invalid_argument when one of the functions is missing.
  explicit StudySession(StudySessionPorts ports);

  // The window shows `page`: the page before it has left.
  void PageShown(const LessonPage& page);
  // The program ends: the page on screen has left.
  void Finish();
  // Keys 1 to 4. In a review, a kept grade opens the next due page.
  void Grade(study::Grade grade);
  // Key R: the course's pages due today, most overdue first.
  void StartReview();
  // The course's pages due by the end of today.
  int DuePages();

 private:
  std::deque<LessonPage> DuePlaces();
  void OpenNextDue();

  StudySessionPorts ports_;
  std::optional<qint64> view_;
  study::StudyTime viewStart_{};
  std::optional<LessonPage> shown_;
  // The review under way: the page it opened, and those still to come.
  std::optional<LessonPage> reviewing_;
  std::deque<LessonPage> queue_;
};

}  // namespace orvanta
