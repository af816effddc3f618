/*
 * Rebuilds each card's memory by feeding its reviews to the scheduler, oldest first, each result
 * being the start of the next.
 */
#include "services/study/review_replay.h"

#include <algorithm>

namespace orvanta::study {

std::map<QString, CardMemory> ReplayReviews(std::vector<ReviewLogEntry> log, const FsrsScheduler& scheduler) {
  std::stable_sort(log.begin(), log.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  std::map<QString, CardMemory> cards;
  for (const ReviewLogEntry& review : log) {
    // The first review of a card id starts from a default, new card.
    CardMemory& card = cards[review.cardId];
    card = scheduler.Review(card, review.time, review.rating);
  }
  return cards;
}

}  // namespace orvanta::study
