// The main window's load: the order of its steps, the settings it reads and
// when it opens the installation prompt.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tests/support/fake_main_window.h"

namespace orvanta {

namespace {

// The whole log is compared, so an extra, missing or swapped step fails. Nothing is stored here:
// the defaults supply the title and folder 1 in the read-ahead paths, and the missing setup answer
// leads to the prompt and then to "enabled 0" as the last entry.
TEST(StartUp, RunsItsStepsInOrder) {
  FakeMainWindow fake;
  fake.MakePlayer().Load();
  EXPECT_EQ(fake.log, QStringList({
                          "cues on",
                          "movie \\movie\\head.swf",
                          "read study/kecheng",
                          "read study/wenjianjia",
                          "read study/kewen",
                          "read study/danci",
                          "title 第一课",
                          "read ahead \\movie\\head.swf \\movie\\1\\quanwen.swf \\movie\\1\\kewen\\1.swf "
                          "\\movie\\1\\danci\\1.swf",
                          "read setup/anzhuang",
                          "install prompt",
                          "enabled 0",
                      }));
}

// The same empty settings seen through the player's state, the labels and the buttons instead of
// the log.
TEST(StartUp, WithoutSettingsUsesTheDefaultsAndOpensThePrompt) {
  FakeMainWindow fake;
  LessonPlayer player = fake.MakePlayer();
  player.Load();
  EXPECT_EQ(fake.title, "第一课");
  EXPECT_EQ(player.State().CourseFolder, "1");
  EXPECT_EQ(player.State().TextPageCount, "1");
  EXPECT_EQ(player.State().WordPageCount, "1");
  // A missing answer reads as "fou", the one value that opens the prompt, which is why the player
  // and the window end up disabled below.
  EXPECT_EQ(fake.valueLabel[ValueLabel::Setup], "fou");
  EXPECT_FALSE(player.IsEnabled());
  EXPECT_FALSE(fake.windowEnabled);
  // No lesson mode yet: the intro plays, paging is hidden and at rest.
  EXPECT_EQ(fake.movie, "\\movie\\head.swf");
  EXPECT_FALSE(fake.buttonVisible[MainButton::Previous]);
  EXPECT_FALSE(fake.buttonVisible[MainButton::Next]);
  EXPECT_EQ(player.State().CurrentPage, 0);
  EXPECT_EQ(player.State().PageCount, 0);
}

TEST(StartUp, KeepsTheStoredCourseInStateAndLabels) {
  FakeMainWindow fake;
  // The word count is not a number on purpose: "abc" has to reach both the state and its label
  // unchanged.
  fake.settings.values = {{"study/kecheng", "第二课 问候"},
                          {"study/wenjianjia", "2"},
                          {"study/kewen", "4"},
                          {"study/danci", "abc"},
                          {"setup/anzhuang", "shi"}};
  LessonPlayer player = fake.MakePlayer();
  player.Load();
  EXPECT_EQ(fake.title, "第二课 问候");
  EXPECT_EQ(player.State().CourseFolder, "2");
  EXPECT_EQ(player.State().TextPageCount, "4");
  // Counts stay text until a paging mode starts.
  EXPECT_EQ(player.State().WordPageCount, "abc");
  EXPECT_EQ(fake.valueLabel[ValueLabel::CourseFolder], "2");
  EXPECT_EQ(fake.valueLabel[ValueLabel::TextPages], "4");
  EXPECT_EQ(fake.valueLabel[ValueLabel::WordPages], "abc");
  EXPECT_EQ(fake.valueLabel[ValueLabel::Setup], "shi");
}

struct PromptCase {
  const char* name;
  const char* stored;  // nullptr: key missing
  bool opensPrompt;
};

class StartUpPrompt : public ::testing::TestWithParam<PromptCase> {};

// The match is exact in case and length. The fake has a prompt to show by default, so in each case
// the player is enabled exactly when no prompt was asked for.
TEST_P(StartUpPrompt, OpensOnlyForExactlyFou) {
  FakeMainWindow fake;
  // The key is left out for nullptr. Storing QString::fromUtf8(nullptr) would create an entry with
  // an empty value and turn "Missing" into "Empty", which expects the opposite result.
  if (GetParam().stored) fake.settings.values["setup/anzhuang"] = QString::fromUtf8(GetParam().stored);
  LessonPlayer player = fake.MakePlayer();
  player.Load();
  EXPECT_EQ(fake.log.contains("install prompt"), GetParam().opensPrompt);
  EXPECT_EQ(player.IsEnabled(), !GetParam().opensPrompt);
}

INSTANTIATE_TEST_SUITE_P(Answers, StartUpPrompt,
                         ::testing::Values(PromptCase{"Missing", nullptr, true}, PromptCase{"Fou", "fou", true},
                                           PromptCase{"Capitals", "FOU", false}, PromptCase{"MixedCase", "Fou", false},
                                           PromptCase{"Shi", "shi", false}, PromptCase{"Empty", "", false},
                                           PromptCase{"Longer", "fou2", false}),
                         [](const ::testing::TestParamInfo<PromptCase>& info) { return std::string(info.param.name); });

TEST(StartUp, StaysEnabledWhenThereIsNoPromptToShow) {
  FakeMainWindow fake;
  fake.hasInstallPrompt = false;
  LessonPlayer player = fake.MakePlayer();
  player.Load();
  // The prompt is still asked for, so it is its failure to open, not the setting, that keeps the
  // player enabled.
  EXPECT_TRUE(fake.log.contains("install prompt"));
  EXPECT_TRUE(player.IsEnabled());
  EXPECT_TRUE(fake.windowEnabled);
}

TEST(StartUp, RefusesToBeBuiltWithoutItsServices) {
  FakeMainWindow fake;
  // A complete set of ports, copied afresh in each round so that just one port is missing at a
  // time.
  const LessonPlayerPorts wired = fake.MakePorts();
  // Another port to check needs its own line below and a higher bound here; a round that clears
  // nothing would build a player and fail.
  for (int missing = 0; missing < 2; ++missing) {
    LessonPlayerPorts ports = wired;
    if (missing == 0) ports.SwitchCuesOn = nullptr;
    if (missing == 1) ports.PlayCue = nullptr;
    EXPECT_THROW(LessonPlayer{ports}, std::invalid_argument) << missing;
  }
}

}  // namespace

}  // namespace orvanta
