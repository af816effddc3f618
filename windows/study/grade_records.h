#pragma once
// What grading a page needs of the study records: the card of a page and a
// place to keep each grade. The records themselves (a database shared by
// running programs) implement it; the window code knows only this.
#include <chrono>
#include <optional>

#include "services/lesson_tree/lesson_page.h"
#include "services/study/fsrs_scheduler.h"

namespace orvanta {

class GradeRecords {
 public:
  virtual ~GradeRecords() = default;
  // False while the records cannot be read or written; the learner is told
  // so elsewhere, once.
  virtual bool Available() const = 0;
  // Whether the learner has ever graded a page.
  virtual bool AnyGraded() const = 0;
  // The card of a page, none for a page never graded.
  virtual std::optional<study::CardMemory> Card(const LessonPage& page) const = 0;
  // Keeps a grade given at `at`, `duration` after the page came on screen:
  // the records schedule the card and log the grade. The card it led to, or
  // none when the grade could not be kept.
  virtual std::optional<study::CardMemory> KeepGrade(const LessonPage& page, study::Grade grade, study::StudyTime at,
                                                     std::chrono::milliseconds duration) = 0;
};

}  // namespace orvanta
