// The study keys of the settings file: the scheduler's weights and the hour
// a study day starts, with their defaults for what cannot be used.
#include "windows/study/study_settings.h"

#include <gtest/gtest.h>

#include "tests/support/fake_settings.h"

namespace orvanta {
namespace {

// Twenty-one weights, the number the scheduler takes. The fourth, 15.7, is the one the test looks
// up to see that the list was read in order.
constexpr const char* kOptimized =
    "0.4, 1.2, 3.1, 15.7, 7.1, 0.6, 1.6, 0.01, 1.5, 0.15, 1.0, 1.9, 0.1, 0.3, 2.3, 0.2, 2.9, 0.5, 0.6, 0.1, 0.15";

struct SettingsCase {
  const char* name;
  const char* weights;   // nullptr: no key
  const char* dayStart;  // nullptr: no key
  // Whether the weights read should differ from the defaults.
  bool ownWeights;
  int dayStartHour;
  // Whether a problem is reported. In these cases only unusable weights do so; a bad hour falls
  // back to 4 silently.
  bool problem;
};

class StudySettingsCases : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(StudySettingsCases, AreReadOrFallBackToTheDefaults) {
  FakeSettings settings;
  // A null pointer leaves the key out, while an empty string stores the key with an empty value.
  // Both give the default weights without a problem.
  if (GetParam().weights) settings.values["study/weights"] = QString::fromUtf8(GetParam().weights);
  if (GetParam().dayStart) settings.values["study/daystart"] = QString::fromUtf8(GetParam().dayStart);
  const StudySettings read = ReadStudySettings(settings);
  const study::Weights defaults = study::SchedulerParameters::Defaults().weights;
  // Comparing with the defaults shows that a refused list is dropped whole, not used in part.
  EXPECT_EQ(read.parameters.weights != defaults, GetParam().ownWeights);
  if (GetParam().ownWeights) {
    EXPECT_EQ(read.parameters.weights[3], 15.7);
  }
  EXPECT_EQ(read.dayStartHour, GetParam().dayStartHour);
  EXPECT_EQ(read.problem.has_value(), GetParam().problem);
}

// The hour cases cover both ends of the range: 0 is kept, while -1 and 24 give 4. Twenty weights
// are one too few, so they are refused with a problem, as is text that is not numbers.
INSTANTIATE_TEST_SUITE_P(Keys, StudySettingsCases,
                         ::testing::Values(SettingsCase{"None", nullptr, nullptr, false, 4, false},
                                           SettingsCase{"OptimizedWeights", kOptimized, "6", true, 6, false},
                                           SettingsCase{"EmptyWeights", "", "0", false, 0, false},
                                           SettingsCase{
                                               "TwentyWeights",
                                               "0.4, 1.2, 3.1, 15.7, 7.1, 0.6, 1.6, 0.01, 1.5, 0.15, 1.0, 1.9, "
                                               "0.1, 0.3, 2.3, 0.2, 2.9, 0.5, 0.6, 0.1",
                                               nullptr, false, 4, true},
                                           SettingsCase{"NotNumbers", "fast", nullptr, false, 4, true},
                                           SettingsCase{"HourTooLate", nullptr, "24", false, 4, false},
                                           SettingsCase{"HourNotANumber", nullptr, "dawn", false, 4, false},
                                           SettingsCase{"HourNegative", nullptr, "-1", false, 4, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvanta
