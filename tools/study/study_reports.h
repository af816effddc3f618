#pragma once
// What orvanta-study prints: the due cards and the statistics, as lines for
// people or as JSON for programs.
#include <QByteArray>
#include <vector>

#include "services/study/study_statistics.h"
#include "services/study/study_store.h"

namespace orvanta::study {

// One line a card ("3/kewen/2  due 2026-12-16T08:00:00.000Z  stability ...");
// JSON: an array of {"card_id", "due" (ISO 8601 UTC), "stability",
// "difficulty", "state" ("new", "learning", "review" or "relearning")}.
QByteArray FormatDueText(const std::vector<StoredCard>& cards);
QByteArray FormatDueJson(const std::vector<StoredCard>& cards);

QByteArray FormatStatisticsText(const StudyStatistics& stats, int dayStartHour);
QByteArray FormatStatisticsJson(const StudyStatistics& stats, int dayStartHour);

}  // namespace orvanta::study
