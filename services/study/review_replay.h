#pragma once
// The cards a review log leads to: every review replayed through the
// scheduler in time order, whatever order the log has.
#include <QString>
#include <map>
#include <vector>

#include "services/study/fsrs_scheduler.h"
#include "services/study/review_log_csv.h"

namespace orvanta::study {

// Reviews at the same moment keep their order in `log`.
std::map<QString, CardMemory> ReplayReviews(std::vector<ReviewLogEntry> log, const FsrsScheduler& scheduler);

}  // namespace orvanta::study
