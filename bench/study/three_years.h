#pragma once
// Study records of three years of daily use: about 100,000 page views
// (some 90 a day, a few minutes each) and 20,000 graded pages with their
// reviews, ending at `end`.
#include <QString>

#include "services/study/fsrs_scheduler.h"

namespace orvanta::study {

// Writes them into `file` (a new file); false when it could not.
bool MakeThreeYearsOfStudy(const QString& file, StudyTime end);

}  // namespace orvanta::study
