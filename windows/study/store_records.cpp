#include "windows/study/store_records.h"

namespace orvanta {

bool StoreRecords::AnyGraded() const {
  if (!anyGraded_) anyGraded_ = !store_.AllCards().empty();
  return anyGraded_;
}

std::optional<study::CardMemory> StoreRecords::Card(const QString& cardId) const {
  const std::optional<LessonPage> page = LessonPage::FromCardId(cardId);
  if (!page) return std::nullopt;
  const study::CardMemory card = store_.Card(*page);
  if (card.state == study::CardState::New && card.reps == 0) return std::nullopt;
  return card;
}

std::optional<study::CardMemory> StoreRecords::KeepGrade(const QString& cardId, study::Grade grade, study::StudyTime at,
                                                         std::chrono::milliseconds duration) {
  const std::optional<LessonPage> page = LessonPage::FromCardId(cardId);
  if (!page) return std::nullopt;
  std::optional<study::CardMemory> card = store_.GradePage(*page, grade, at, duration);
  if (card) anyGraded_ = true;
  return card;
}

std::optional<qint64> StoreRecords::StartView(const LessonPage& page, study::StudyTime start) {
  return store_.StartPageView(page, start);
}

void StoreRecords::FinishView(qint64 view, std::chrono::seconds onScreen) {
  store_.FinishPageView(view, onScreen);
}

std::vector<QString> StoreRecords::DueBy(study::StudyTime time) {
  std::vector<QString> due;
  for (const study::StoredCard& card : store_.CardsDueBy(time)) due.push_back(card.cardId);
  return due;
}

}  // namespace orvanta
