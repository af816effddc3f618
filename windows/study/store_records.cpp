#include "windows/study/store_records.h"

namespace orvanta {

bool StoreRecords::AnyGraded() const {
  if (!anyGraded_) anyGraded_ = !store_.AllCards().empty();
  return anyGraded_;
}

std::optional<study::CardMemory> StoreRecords::Card(const QString& cardId) const {
  const std::optional<study::StudyPage> page = study::StudyPage::FromCardId(cardId);
  if (!page) return std::nullopt;
  const study::CardMemory card = store_.Card(*page);
  if (card.state == study::CardState::New && card.reps == 0) return std::nullopt;
  return card;
}

bool StoreRecords::KeepGrade(const QString& cardId, study::Grade grade, study::StudyTime at,
                             const study::CardMemory& /*card: the store schedules the same grade itself*/) {
  const std::optional<study::StudyPage> page = study::StudyPage::FromCardId(cardId);
  if (!page || !store_.GradePage(*page, grade, at, std::chrono::milliseconds(0))) return false;
  anyGraded_ = true;
  return true;
}

std::optional<qint64> StoreRecords::StartView(const study::StudyPage& page, study::StudyTime start) {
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
