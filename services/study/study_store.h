#pragma once
// The study records: the pages shown, the graded pages (cards), every
// grade and every take of listen and repeat kept. Each operation is one short transaction on the shared file; when
// the records are unavailable (see StudyDatabase) every operation does
// nothing and reads come back empty.
#include <QString>
#include <chrono>
#include <optional>
#include <vector>

#include "services/lesson_tree/lesson_page.h"
#include "services/study/fsrs_scheduler.h"
#include "services/study/review_log_csv.h"
#include "services/study/study_database.h"

namespace orvanta::study {

struct StoredCard {
  QString cardId;
  CardMemory memory;
};

struct ImportResult {
  int added = 0;        // reviews new to the records
  int alreadyHeld = 0;  // reviews of a card at a moment the records held already
  int cards = 0;        // cards after the rebuild
};

class StudyStore {
 public:
  StudyStore(StudyDatabase& database, const FsrsScheduler& scheduler);

  bool Available() const { return database_.Available(); }

  // A page came on screen at `start`: its view, to finish when it leaves.
  std::optional<qint64> StartPageView(const LessonPage& page, StudyTime start);
  void FinishPageView(qint64 view, std::chrono::seconds onScreen);

  // A take of `length` was recorded and kept on a page at `made`. False
  // when it could not be logged.
  bool LogTake(const LessonPage& page, StudyTime made, std::chrono::milliseconds length);
  // The figure of the comparison of that take with the phrase before it:
  // the mean distance of their contours in semitones. False when no take
  // was logged on that page at that moment, or it could not be written.
  bool SetTakePitchFigure(const LessonPage& page, StudyTime made, double semitones);

  // What the scheduler knows of a page (a new card when it was never graded).
  CardMemory Card(const LessonPage& page);
  // Grades a lesson-text or words page: the card moves to its next date and
  // the grade is logged, together. The card after it, or nothing when the
  // page cannot be graded, `now` is none of the records' times (see
  // IsStudyTime) or the records are unavailable.
  std::optional<CardMemory> GradePage(const LessonPage& page, Grade grade, StudyTime now,
                                      std::chrono::milliseconds duration);

  // The cards due by `time`, most overdue first.
  std::vector<StoredCard> CardsDueBy(StudyTime time);
  std::vector<StoredCard> AllCards();

  // Every grade, in time order.
  std::vector<ReviewLogEntry> ReviewLog();
  // Adds the reviews the records do not hold yet (a card at a moment it was
  // graded already is held) and rebuilds every card from the whole log, in
  // one transaction: all or nothing.
  std::optional<ImportResult> ImportReviewLog(const std::vector<ReviewLogEntry>& reviews);

 private:
  std::vector<StoredCard> Cards(const QString& sql, const QVariantList& values);

  StudyDatabase& database_;
  const FsrsScheduler& scheduler_;
};

}  // namespace orvanta::study
