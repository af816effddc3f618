#pragma once
// What the study in the window needs of the study records beyond grading:
// the pages shown and the pages due. The records (a database shared by
// running programs) implement it; the behaviour's tests fake it.
#include <QString>
#include <chrono>
#include <optional>
#include <vector>

#include "services/lesson_tree/lesson_page.h"
#include "windows/study/grade_records.h"

namespace orvanta {

class StudyRecords : public GradeRecords {
 public:
  // A page came on screen at `start`: its view, to finish when it leaves;
  // none when it could not be kept.
  virtual std::optional<qint64> StartView(const LessonPage& page, study::StudyTime start) = 0;
  virtual void FinishView(qint64 view, std::chrono::seconds onScreen) = 0;
  // The pages due by `time`, most overdue first.
  virtual std::vector<LessonPage> DueBy(study::StudyTime time) = 0;
};

}  // namespace orvanta
