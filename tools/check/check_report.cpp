/*
 * Counts findings by level and derives the exit status from them, with a reason in `cannotCheck`
 * outranking the findings.
 */
#include "tools/check/check_report.h"

#include <algorithm>

namespace orvanta {

int CheckReport::Count(CheckFinding::Level level) const {
  return static_cast<int>(
      std::count_if(findings.begin(), findings.end(), [&](const CheckFinding& f) { return f.level == level; }));
}

int CheckReport::ExitCode() const {
  if (!cannotCheck.isEmpty()) return 2;
  return Count(CheckFinding::Level::Problem) > 0 ? 1 : 0;
}

}  // namespace orvanta
