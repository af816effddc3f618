#pragma once
// Grading a page: on a lesson-text or words page the keys 1 to 4 say how
// well the learner knew it (忘记, 困难, 良好, 简单), and a strip (a line on
// the notice line over the movie) shows when each grade would bring the
// page back. A learner who never grades never sees the strip: it appears
// once a first page is graded.
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

#include "services/study/fsrs_scheduler.h"
#include "windows/study/grade_records.h"

namespace orvanta {

// The window that shows the strip, over the movie.
class GradingStripView {
 public:
  virtual ~GradingStripView() = default;
  virtual void ShowStrip(const QString& text) = 0;
  virtual void HideStrip() = 0;
};

struct GradingStripPorts {
  GradingStripView& view;
  GradeRecords& records;
  std::function<study::StudyTime()> Now;
};

// "1分钟", "6小时", "3天", "1.4年": how long until a page comes back.
QString IntervalText(std::chrono::milliseconds wait);
// The grade's name on the strip ("良好").
QString GradeName(study::Grade grade);

class GradingStrip {
 public:
  // Throws std::invalid_argument when Now is missing.
  GradingStrip(GradingStripPorts ports, study::FsrsScheduler scheduler);

  // A page is on screen: a lesson-text or words page; none for a page that
  // is not graded (the full text, the intro movie).
  void PageShown(std::optional<LessonPage> page);
  // Keys 1 to 4: grades the page on screen, once per showing, with the time
  // it has been on screen (at most kLongestAnswer). Returns whether the
  // grade was kept.
  bool Grade(study::Grade grade);

  // A page left on screen for longer counts this long in the review log, as
  // the flash-card programs cap an answer's time (Anki's default), so that
  // a page left open does not read as a minutes-long answer.
  static constexpr std::chrono::seconds kLongestAnswer{60};

 private:
  void ShowIntervals();

  GradingStripPorts ports_;
  study::FsrsScheduler scheduler_;
  std::optional<LessonPage> page_;
  study::StudyTime shownAt_;
  bool graded_ = false;
};

}  // namespace orvanta
