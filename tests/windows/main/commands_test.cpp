// The main window's commands apart from paging: the click cue, the mode
// buttons, the dialogs and the window's enabled state, the introductory
// program and the exit.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>
#include <string>
#include <utility>

#include "tests/support/fake_main_window.h"

namespace orvanta {

namespace {

// These tests drive a real LessonPlayer against a fake window that writes what the player asks for
// into one ordered log and keeps the latest state of buttons, pictures and movie. SetUp fills the
// settings, loads the player and empties the log, so a test starts with a loaded course and no
// entries. Do() presses one button and leaves only that press's entries behind; the kept state
// carries over from press to press. Tests of order read the log, and tests of the result read the
// state.
class Commands : public ::testing::Test {
 protected:
  void SetUp() override {
    // The settings must be in place before Load(). The "2" of study/wenjianjia comes back as the
    // folder in the movie paths, as in \movie\2\quanwen.swf.
    fake.settings.values = {
        {"study/wenjianjia", "2"}, {"study/kewen", "4"}, {"study/danci", "3"}, {"setup/anzhuang", "shi"}};
    player.Load();
    fake.log.clear();
  }
  void Do(MainButton button) {
    fake.log.clear();
    player.Click(button);
  }
  int VisiblePictures() {
    int shown = 0;
    // Adding a bool counts one for each picture that is shown.
    for (const auto& [picture, visible] : fake.pictureVisible) shown += visible;
    return shown;
  }

  FakeMainWindow fake;
  // The player is made from the fake, so the fake must be declared first: it is then built before
  // the player and destroyed after it.
  LessonPlayer player = fake.MakePlayer();
};

class EveryCommand : public Commands, public ::testing::WithParamInterface<MainButton> {};

// The cue must be the first entry and the only one of its kind, whatever the button goes on to do.
// Previous and Next are pressed here with no mode chosen yet, and still sound it.
TEST_P(EveryCommand, PlaysTheClickCueFirst) {
  Do(GetParam());
  ASSERT_FALSE(fake.log.isEmpty());
  EXPECT_EQ(fake.log.front(), "cue 63");
  EXPECT_EQ(fake.log.filter("cue").size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Buttons, EveryCommand,
                         ::testing::Values(MainButton::Course, MainButton::Introduction, MainButton::Exit,
                                           MainButton::FullText, MainButton::LessonText, MainButton::Words,
                                           MainButton::Previous, MainButton::Next));

struct ModeCase {
  const char* name;
  MainButton button;
  SelectedPicture picture;
  const char* movie;
};

class ModeCommand : public Commands, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeCommand, LoadsTheIntroFirstAndLatchesItsButton) {
  Do(GetParam().button);
  // Choosing a mode loads two movies in a row: the intro head.swf, then the mode's own. The paging
  // modes start at page 1, while the full text has a single file without a page number.
  EXPECT_EQ(fake.Movies(), QStringList({"\\movie\\head.swf", QString::fromUtf8(GetParam().movie)}));
  // A latched button is hidden and its picture is shown instead, so exactly one picture is visible
  // while a mode is active.
  EXPECT_FALSE(fake.buttonVisible[GetParam().button]);
  EXPECT_TRUE(fake.pictureVisible[GetParam().picture]);
  EXPECT_EQ(VisiblePictures(), 1);
  // The picture appears only after the mode buttons were reset, which hides all three.
  const auto pictureShown = QStringLiteral("picture %1 1").arg(static_cast<int>(GetParam().picture));
  EXPECT_LT(fake.log.lastIndexOf(QRegularExpression("picture \\d 0")), fake.log.indexOf(pictureShown));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ModeCommand,
    ::testing::Values(ModeCase{"FullText", MainButton::FullText, SelectedPicture::FullText, "\\movie\\2\\quanwen.swf"},
                      ModeCase{"LessonText", MainButton::LessonText, SelectedPicture::LessonText,
                               "\\movie\\2\\kewen\\1.swf"},
                      ModeCase{"Words", MainButton::Words, SelectedPicture::Words, "\\movie\\2\\danci\\1.swf"}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

// Each switch must bring back the button of the mode left behind and hide its picture. The third
// press also checks that LessonText, left two steps earlier, stays released.
TEST_F(Commands, SwitchingModesReleasesThePreviousButton) {
  Do(MainButton::LessonText);
  Do(MainButton::Words);
  EXPECT_TRUE(fake.buttonVisible[MainButton::LessonText]);
  EXPECT_FALSE(fake.pictureVisible[SelectedPicture::LessonText]);
  EXPECT_FALSE(fake.buttonVisible[MainButton::Words]);
  EXPECT_TRUE(fake.pictureVisible[SelectedPicture::Words]);
  Do(MainButton::FullText);
  EXPECT_TRUE(fake.buttonVisible[MainButton::Words]);
  EXPECT_TRUE(fake.buttonVisible[MainButton::LessonText]);
  EXPECT_FALSE(fake.buttonVisible[MainButton::FullText]);
  EXPECT_EQ(VisiblePictures(), 1);
}

// The reset on its own leaves no mode latched: the three buttons are visible and the count of
// pictures is 0.
TEST_F(Commands, YincangShowsTheThreeModeButtons) {
  Do(MainButton::LessonText);
  player.ResetModeButtons();
  for (MainButton b : {MainButton::FullText, MainButton::LessonText, MainButton::Words})
    EXPECT_TRUE(fake.buttonVisible[b]);
  EXPECT_EQ(VisiblePictures(), 0);
}

TEST_F(Commands, CourseCommandOpensTheDialogAndDisablesTheWindow) {
  Do(MainButton::Course);
  // The window is disabled after the dialog was asked for, not before. The player can then leave
  // it enabled when there is no dialog, as the next test expects; otherwise nothing would be there
  // to enable it again.
  EXPECT_EQ(fake.log, QStringList({"cue 63", "course dialog", "enabled 0"}));
  EXPECT_FALSE(player.IsEnabled());
}

TEST_F(Commands, CourseCommandWithoutADialogLeavesTheWindowEnabled) {
  fake.hasCourseDialog = false;
  Do(MainButton::Course);
  EXPECT_EQ(fake.log, QStringList({"cue 63", "course dialog"}));
  EXPECT_TRUE(player.IsEnabled());
}

TEST_F(Commands, DisabledWindowIgnoresEveryCommandUntilEnabledAgain) {
  Do(MainButton::Course);
  for (MainButton b : {MainButton::Course, MainButton::Introduction, MainButton::Exit, MainButton::FullText,
                       MainButton::LessonText, MainButton::Words, MainButton::Previous, MainButton::Next}) {
    Do(b);
    // Do() empties the log before the press, so an empty log means that not even the click cue was
    // played.
    EXPECT_TRUE(fake.log.isEmpty()) << static_cast<int>(b);
  }
  // Enabling goes through the player, which passes it on to the window; the press that follows
  // shows that commands work again.
  player.SetEnabled(true);
  EXPECT_TRUE(fake.windowEnabled);
  Do(MainButton::LessonText);
  EXPECT_EQ(fake.movie, "\\movie\\2\\kewen\\1.swf");
}

// The course dialog changes the course while the window is disabled, which
// restarts full-text mode, even when it was active already.
TEST_F(Commands, ACourseChangeRestartsFullTextWhileTheWindowIsDisabled) {
  Do(MainButton::FullText);
  Do(MainButton::Course);
  fake.log.clear();
  // Unlike a button press, this call takes effect while the window is disabled. The title is set
  // first, then comes the cue, then the movies from folder 3. The window stays disabled
  // afterwards.
  player.ChangeCourse({"第三课", "3", "2", "2"});
  EXPECT_EQ(fake.log.front(), "title 第三课");
  EXPECT_EQ(fake.log.at(1), "cue 63");
  EXPECT_EQ(fake.Movies(), QStringList({"\\movie\\head.swf", "\\movie\\3\\quanwen.swf"}));
  EXPECT_FALSE(fake.buttonVisible[MainButton::FullText]);
  EXPECT_TRUE(fake.pictureVisible[SelectedPicture::FullText]);
  EXPECT_FALSE(player.IsEnabled());
}

TEST_F(Commands, IntroductoryProgramStartsFromTheMagazineFolder) {
  Do(MainButton::LessonText);
  Do(MainButton::Introduction);
  EXPECT_EQ(fake.log, QStringList({"cue 63", "start /opt/orvanta/magazine/入门基础.exe"}));
  // Starting the other program leaves the lesson alone: the movie loaded before is still the
  // current one.
  EXPECT_EQ(fake.movie, "\\movie\\2\\kewen\\1.swf");
  EXPECT_TRUE(player.IsEnabled());
}

struct StartFailureCase {
  const char* name;
  StartOutcome outcome;
  const char* message;
};

class IntroductoryProgramFails : public Commands, public ::testing::WithParamInterface<StartFailureCase> {};

// Lesson text starts at page 1 and Next goes to 2. The failed start must only add its message, so
// the page is still 2 and the following Next loads 3.swf. The exact log also shows that the
// program is tried once.
TEST_P(IntroductoryProgramFails, SaysSoAndLeavesTheWindowAsItWas) {
  fake.startOutcome = GetParam().outcome;
  Do(MainButton::LessonText);
  Do(MainButton::Next);
  Do(MainButton::Introduction);
  EXPECT_EQ(fake.log,
            QStringList({"cue 63", "start /opt/orvanta/magazine/入门基础.exe", QString::fromUtf8(GetParam().message)}));
  EXPECT_TRUE(player.IsEnabled());
  EXPECT_EQ(player.State().CurrentPage, 2);
  Do(MainButton::Next);
  EXPECT_EQ(fake.movie, "\\movie\\2\\kewen\\3.swf");
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, IntroductoryProgramFails,
    ::testing::Values(
        StartFailureCase{"Missing", StartOutcome::Missing,
                         "message 无法启动入门基础程序：找不到文件“/opt/orvanta/magazine/入门基础.exe”。"},
        StartFailureCase{"Refused", StartOutcome::Refused,
                         "message 无法启动入门基础程序：系统未能运行或打开文件“/opt/orvanta/magazine/"
                         "入门基础.exe”。"}),
    [](const ::testing::TestParamInfo<StartFailureCase>& info) { return std::string(info.param.name); });

class Exit : public Commands, public ::testing::WithParamInterface<bool> {};

TEST_P(Exit, OpensTheHomePageAndEndsWhetherOrNotABrowserTookIt) {
  fake.browserAvailable = GetParam();
  Do(MainButton::Exit);
  // SetUp stores no orvanta/homepage, so after the read the built-in address is opened. The end
  // follows in both runs, with or without a browser.
  EXPECT_EQ(fake.log, QStringList({"cue 63", "read orvanta/homepage", "open " + kBuiltInHomePage, "end"}));
  // Nothing runs after the end, not even a command already on its way.
  fake.log.clear();
  player.Click(MainButton::LessonText);
  // This command does not come through Click(), so the end has to stop it separately from the
  // button presses.
  player.RunFullTextCommand();
  EXPECT_TRUE(fake.log.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Browser, Exit, ::testing::Values(true, false));

// Whether a lesson page is on show (where listen and repeat records), as
// the player tells it after each step from a fresh start.
TEST_F(Commands, APageIsOnShowInThePagingModesOnly) {
  std::optional<LessonPage> shown;
  player.SetListener(
      {.CommandRuns = {}, .PageShown = [&](const std::optional<LessonPage>& page, bool) { shown = page; }});
  player.Click(MainButton::Introduction);
  EXPECT_EQ(shown, std::nullopt) << "the intro";
  // The steps build on one another and must run in this order. Each is paired with whether a
  // lesson page should be on show after it.
  const std::pair<std::function<void()>, bool> steps[] = {
      {[&] { Do(MainButton::LessonText); }, true},
      {[&] { Do(MainButton::Next); }, true},
      {[&] { Do(MainButton::FullText); }, false},
      {[&] { Do(MainButton::Words); }, true},
      {[&] { Do(MainButton::Course); }, true},  // the dialog opens over the page
      {[&] { player.RunFullTextCommand(); }, false},
      {[&] {
         // The folder is read when the step runs, not when the table is built, so it is the course
         // that the player has by then.
         player.OpenPlace({player.State().CourseFolder, LessonMode::LessonText, 2});
       },
       true},
  };
  int step = 0;
  for (const auto& [run, showsPage] : steps) {
    // The Course step disables the window. Enabling it before each step keeps that from reaching
    // the steps after it.
    player.SetEnabled(true);
    run();
    // An empty value and a page in full-text mode both count as no lesson page, so the check
    // accepts either from the player.
    EXPECT_EQ(shown && shown->mode != LessonMode::FullText, showsPage) << "step " << step;
    ++step;
  }
}

}  // namespace

}  // namespace orvanta
