#pragma once
// The study records of the window, kept in the study database.
#include "services/study/study_store.h"
#include "windows/study/study_records.h"

namespace orvanta {

class StoreRecords final : public StudyRecords {
 public:
  explicit StoreRecords(study::StudyStore& store) : store_(store) {}

  bool Available() const override { return store_.Available(); }
  bool AnyGraded() const override;
  std::optional<study::CardMemory> Card(const LessonPage& page) const override;
  std::optional<study::CardMemory> KeepGrade(const LessonPage& page, study::Grade grade, study::StudyTime at,
                                             std::chrono::milliseconds duration) override;
  std::optional<qint64> StartView(const LessonPage& page, study::StudyTime start) override;
  void FinishView(qint64 view, std::chrono::seconds onScreen) override;
  std::vector<LessonPage> DueBy(study::StudyTime time) override;

 private:
  study::StudyStore& store_;
  // Once a page is graded the records never lose every card again, so the
  // answer is asked of the database only until it is yes.
  mutable bool anyGraded_ = false;
};

}  // namespace orvanta
