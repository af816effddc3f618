// The study keys of the settings file: the scheduler's weights and the hour
// a study day starts, with their defaults for what cannot be used, read from
// section "orvanta" and, for a file written before, from section "study".
#include <gtest/gtest.h>

#include "services/lesson_tree/lesson_settings.h"
#include "services/settings_store.h"
#include "tests/support/fake_settings.h"
#include "tests/support/temp_program_folder.h"

namespace orvanta {
namespace {

constexpr const char* kOptimized =
    "0.4, 1.2, 3.1, 15.7, 7.1, 0.6, 1.6, 0.01, 1.5, 0.15, 1.0, 1.9, 0.1, 0.3, 2.3, 0.2, 2.9, 0.5, 0.6, 0.1, 0.15";

struct SettingsCase {
  const char* name;
  const char* weights;   // nullptr: no key
  const char* dayStart;  // nullptr: no key
  bool ownWeights;
  int dayStartHour;
  bool problem;
};

void PrintTo(const SettingsCase& keys, std::ostream* out) {
  *out << keys.name;
}

// Each case is read with its keys in section "orvanta", and again with them
// in section "study" alone.
class StudySettingsCases : public ::testing::TestWithParam<std::tuple<SettingsCase, const char*>> {};

TEST_P(StudySettingsCases, AreReadOrFallBackToTheDefaults) {
  const auto& [keys, section] = GetParam();
  FakeSettings settings;
  const QString prefix = QString::fromLatin1(section) + '/';
  if (keys.weights) settings.values[prefix + "weights"] = QString::fromUtf8(keys.weights);
  if (keys.dayStart) settings.values[prefix + "daystart"] = QString::fromUtf8(keys.dayStart);
  const StudySettings read = ReadStudySettings(settings);
  const study::Weights defaults = study::SchedulerParameters::Defaults().weights;
  EXPECT_EQ(read.parameters.weights != defaults, keys.ownWeights);
  if (keys.ownWeights) {
    EXPECT_EQ(read.parameters.weights[3], 15.7);
  }
  EXPECT_EQ(read.day.StartHour(), keys.dayStartHour);
  EXPECT_EQ(read.problem.has_value(), keys.problem);
}

TEST(StudySettingsTest, ABadWeightsValueTellsTheLearnerWhatWasUsedInstead) {
  FakeSettings settings;
  settings.values["orvanta/weights"] = "fast";
  EXPECT_EQ(ReadStudySettings(settings).problem,
            QStringLiteral("设置文件中的复习参数 weights 不是 21 个有效的数字，已改用默认参数。"));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, StudySettingsCases,
    ::testing::Combine(::testing::Values(SettingsCase{"None", nullptr, nullptr, false, 4, false},
                                         SettingsCase{"OptimizedWeights", kOptimized, "6", true, 6, false},
                                         SettingsCase{"EmptyWeights", "", "0", false, 0, false},
                                         SettingsCase{"TwentyWeights",
                                                      "0.4, 1.2, 3.1, 15.7, 7.1, 0.6, 1.6, 0.01, 1.5, 0.15, 1.0, 1.9, "
                                                      "0.1, 0.3, 2.3, 0.2, 2.9, 0.5, 0.6, 0.1",
                                                      nullptr, false, 4, true},
                                         SettingsCase{"NotNumbers", "fast", nullptr, false, 4, true},
                                         SettingsCase{"HourTooLate", nullptr, "24", false, 4, false},
                                         SettingsCase{"HourNotANumber", nullptr, "dawn", false, 4, false},
                                         SettingsCase{"HourNegative", nullptr, "-1", false, 4, false}),
                       ::testing::Values("orvanta", "study")),
    [](const auto& info) { return std::string(std::get<0>(info.param).name) + "In" + std::get<1>(info.param); });

// On a real settings file: a key of section "orvanta" wins over the same key
// of section "study", and a key only in "study" still counts.
TEST(StudySettingsFileTest, SectionOrvantaFirstThenSectionStudy) {
  TempProgramFolder folder;
  folder.write("setting/system.ini", QByteArray("[study]\r\nkecheng=x\r\nweights=") + kOptimized +
                                         "\r\ndaystart=6\r\n[orvanta]\r\ndaystart=2\r\n");
  const StudySettings read = ReadStudySettings(SettingsStore(folder.file("setting/system.ini")));
  EXPECT_EQ(read.day.StartHour(), 2);
  EXPECT_EQ(read.parameters.weights[3], 15.7);
  EXPECT_FALSE(read.problem);
}

}  // namespace
}  // namespace orvanta
