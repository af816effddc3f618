#pragma once
// The study keys of the settings file's section "study": `weights`, the 21
// weights of the scheduler (from the optimizer, "0.212, 1.2931, ..."), and
// `daystart`, the hour at which a study day starts (0-23, default 4).
#include <QString>
#include <optional>

#include "services/settings.h"
#include "services/study/fsrs_scheduler.h"

namespace orvanta {

struct StudySettings {
  study::SchedulerParameters parameters = study::SchedulerParameters::Defaults();
  int dayStartHour = 4;
  // What to tell the learner about a value that could not be used; the
  // default stands in for it.
  std::optional<QString> problem;
};

StudySettings ReadStudySettings(const Settings& settings);

}  // namespace orvanta
