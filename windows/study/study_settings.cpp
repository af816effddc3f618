/*
 * Reads the scheduler's weights and the start hour of the study day, beginning from the defaults
 * and replacing each one only with a usable value.
 */
#include "windows/study/study_settings.h"

namespace orvanta {
namespace {

const QString kSection = QStringLiteral("study");

}  // namespace

StudySettings ReadStudySettings(const Settings& settings) {
  StudySettings study;
  const QString weights = settings.ReadSetting(kSection, QStringLiteral("weights"), QString()).trimmed();
  if (!weights.isEmpty()) {
    if (const std::optional<study::Weights> parsed = study::SchedulerParameters::ParseWeights(weights.toStdString()))
      study.parameters.weights = *parsed;
    else
      study.problem = QStringLiteral("设置文件中的复习参数 weights 不是 21 个有效的数字，已改用默认参数。");
  }
  bool number = false;
  const int hour = settings.ReadSetting(kSection, QStringLiteral("daystart"), QString()).trimmed().toInt(&number);
  // Missing text, "4.5" or 24 leaves the default of 4 in place; unlike bad weights, this sets no
  // problem text.
  if (number && hour >= 0 && hour <= 23) study.dayStartHour = hour;
  return study;
}

}  // namespace orvanta
