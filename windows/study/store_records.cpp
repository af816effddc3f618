/*
 * Passes the window's questions about grades, page views and due pages to the study store. On the
 * way back it reshapes the answers: a card without history becomes none, and card ids become
 * pages. Whether a grade exists is remembered here, set by a kept grade or by a query that finds a
 * card.
 */
#include "windows/study/store_records.h"

namespace orvanta {

bool StoreRecords::AnyGraded() const {
  if (!anyGraded_) anyGraded_ = !store_.AllCards().empty();
  return anyGraded_;
}

std::optional<study::CardMemory> StoreRecords::Card(const LessonPage& page) const {
  const study::CardMemory card = store_.Card(page);
  // The store answers with a card even for an ungraded page; state New with 0 reps tells it apart.
  if (card.state == study::CardState::New && card.reps == 0) return std::nullopt;
  return card;
}

std::optional<study::CardMemory> StoreRecords::KeepGrade(const LessonPage& page, study::Grade grade,
                                                         study::StudyTime at, std::chrono::milliseconds duration) {
  std::optional<study::CardMemory> card = store_.GradePage(page, grade, at, duration);
  if (card) anyGraded_ = true;
  return card;
}

std::optional<qint64> StoreRecords::StartView(const LessonPage& page, study::StudyTime start) {
  return store_.StartPageView(page, start);
}

void StoreRecords::FinishView(qint64 view, std::chrono::seconds onScreen) {
  store_.FinishPageView(view, onScreen);
}

std::vector<LessonPage> StoreRecords::DueBy(study::StudyTime time) {
  std::vector<LessonPage> due;
  for (const study::StoredCard& card : store_.CardsDueBy(time))
    if (const std::optional<LessonPage> page = LessonPage::FromCardId(card.cardId)) due.push_back(*page);
  return due;
}

}  // namespace orvanta
