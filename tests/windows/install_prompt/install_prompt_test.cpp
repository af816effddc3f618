// The prompt's behaviour with every port faked: one ordered log of what it
// asks of the outside.
#include "windows/install_prompt/install_prompt.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <ostream>
#include <stdexcept>

#include "tests/support/fake_settings.h"

namespace orvanta {

inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace {

const QString kLessonsFolder = QStringLiteral("/opt/orvanta");

// One object answers for the view, the shell and the message boxes. Tests steer the prompt through
// `dontRemindChecked` and `startOutcome`, then read `log`.
class FakePromptWindow final : public InstallPromptView, public Shell, public MessageBoxService {
 public:
  bool dontRemindChecked = false;
  StartOutcome startOutcome = StartOutcome::Started;
  QStringList log;
  // Shares the log by address, so a stored answer takes its place among the other calls, as "write
  // setup/anzhuang=shi".
  FakeSettings settings{&log};

  // The ports refer to this window and its settings, so it must outlive the prompt built from them
  // and must not move.
  InstallPromptPorts MakePorts() {
    return {
        .lessonsFolder = kLessonsFolder,
        .view = *this,
        .shell = *this,
        .messages = *this,
        .settings = settings,
        .PlayCue = [this](int16_t code) { log << "cue " + QString::number(code); },
        .EnableMain = [this] { log << "enable main"; },
        .EndProgram = [this] { log << "end"; },
    };
  }

  // Leaves no log entry, so the expected logs do not depend on how often the prompt asks.
  bool IsDontRemindChecked() const override { return dontRemindChecked; }
  void HidePrompt() override { log << "hide"; }
  bool OpenAddress(const QString& address) override {
    log << "open " + address;
    return true;
  }
  // Logs before giving the outcome, so an attempt that fails is recorded too.
  StartOutcome StartProgram(const QString& nativePath) override {
    log << "start " + nativePath;
    return startOutcome;
  }
  void ShowMessage(const QString& text) override { log << "message " + text; }
};

class InstallPromptTest : public ::testing::Test {
 protected:
  // Runs after both members are built; every focus change and click in these tests comes after
  // Load().
  InstallPromptTest() { prompt.Load(); }

  // Must stay above `prompt`, whose initialiser calls MakePorts() on it; members are built in the
  // order of declaration.
  FakePromptWindow window;
  InstallPrompt prompt{window.MakePorts()};
};

TEST_F(InstallPromptTest, InstallWithoutTouchingTheOptionsRunsTheFirstInstallerThenEnds) {
  prompt.Click(PromptButton::Install);
  // Comparing the whole list checks the order and rules out extra calls. The answer is written
  // after the start, so an installer that cannot start leaves nothing stored, and the main window
  // is enabled before the program ends.
  EXPECT_EQ(window.log, (QStringList{"cue 63", "start /opt/orvanta/flashplayer1.exe", "write setup/anzhuang=shi",
                                     "hide", "enable main", "end"}));
}

TEST_F(InstallPromptTest, TheChoiceFollowsTheOptionThatLastReceivedTheFocus) {
  struct Case {
    std::vector<InstallerOption> focus;
    QString installer;
  };
  using enum InstallerOption;
  // No focus change at all gives the first installer. Option2 then Option1 goes back to the first,
  // and Option2 twice stays on the second, so a repeated focus does not toggle the choice.
  for (const Case& c :
       {Case{{}, "flashplayer1.exe"}, Case{{Option2}, "flashplayer2.exe"}, Case{{Option2, Option1}, "flashplayer1.exe"},
        Case{{Option1, Option2}, "flashplayer2.exe"}, Case{{Option2, Option2}, "flashplayer2.exe"}}) {
    // Each case needs its own prompt, because a prompt that has installed ignores further clicks.
    FakePromptWindow fresh;
    InstallPrompt chooser(fresh.MakePorts());
    chooser.Load();
    for (InstallerOption option : c.focus) chooser.OptionGotFocus(option);
    chooser.Click(PromptButton::Install);
    EXPECT_TRUE(fresh.log.contains("start /opt/orvanta/" + c.installer))
        << c.installer.toStdString() << " after " << c.focus.size() << " focus changes";
  }
}

TEST_F(InstallPromptTest, TheCheckBoxLeavesTheChosenInstallerAlone) {
  prompt.OptionGotFocus(InstallerOption::Option2);
  window.dontRemindChecked = true;
  prompt.Click(PromptButton::Install);
  EXPECT_TRUE(window.log.contains("start /opt/orvanta/flashplayer2.exe"));
}

TEST_F(InstallPromptTest, LaterStoresTheAnswerOnlyWhenNotToBeAskedAgainAndPlaysNoCue) {
  prompt.Click(PromptButton::Later);
  // No "cue" and no "write" entry: an unchecked box means that the question is left open for the
  // next start.
  EXPECT_EQ(window.log, (QStringList{"hide", "enable main"}));

  FakePromptWindow checked;
  checked.dontRemindChecked = true;
  InstallPrompt answered(checked.MakePorts());
  answered.Load();
  answered.Click(PromptButton::Later);
  EXPECT_EQ(checked.log, (QStringList{"write setup/anzhuang=shi", "hide", "enable main"}));
}

TEST_F(InstallPromptTest, AWindowSystemCloseDoesWhatLaterDoes) {
  for (bool checked : {false, true}) {
    SCOPED_TRACE(checked);
    // Two prompts in the same state take the two routes, and their logs are compared, so the test
    // holds no second copy of the expected steps.
    FakePromptWindow byLater, byClose;
    byLater.dontRemindChecked = byClose.dontRemindChecked = checked;
    InstallPrompt later(byLater.MakePorts()), closed(byClose.MakePorts());
    later.Load();
    closed.Load();
    later.Click(PromptButton::Later);
    closed.CloseRequested();
    EXPECT_EQ(byClose.log, byLater.log);
    // Two empty logs would also be equal; this shows that the close did something.
    EXPECT_TRUE(byClose.log.contains("enable main"));
  }
}

TEST_F(InstallPromptTest, AnInstallerThatCannotStartIsToldAndThePromptStaysOpen) {
  for (auto [outcome, reason] : {std::pair{StartOutcome::Missing, QStringLiteral("找不到安装程序")},
                                 std::pair{StartOutcome::Refused, QStringLiteral("系统未能运行安装程序")}}) {
    SCOPED_TRACE(reason.toStdString());
    // Both outcomes run on the same prompt, so the second pass also shows that a failed start
    // leaves Install usable.
    window.log.clear();
    window.startOutcome = outcome;
    prompt.Click(PromptButton::Install);
    // Fatal, because the entries are indexed below. Three entries also mean that nothing was
    // stored, hidden, enabled or ended after the message.
    ASSERT_EQ(window.log.size(), 3) << window.log.join(" | ").toStdString();
    EXPECT_EQ(window.log[0], "cue 63");
    EXPECT_EQ(window.log[1], "start /opt/orvanta/flashplayer1.exe");
    EXPECT_TRUE(window.log[2].startsWith("message 无法安装 Flash Player："));
    EXPECT_TRUE(window.log[2].contains(reason));
    EXPECT_TRUE(window.log[2].contains("/opt/orvanta/flashplayer1.exe"));
  }
}

TEST_F(InstallPromptTest, AfterAFailedStartTheUserCanPickTheOtherInstallerOrPostpone) {
  window.startOutcome = StartOutcome::Missing;
  prompt.Click(PromptButton::Install);
  // Drops the entries of the failed attempt, so the comparison below covers the retry alone.
  window.log.clear();
  window.startOutcome = StartOutcome::Started;
  prompt.OptionGotFocus(InstallerOption::Option2);
  prompt.Click(PromptButton::Install);
  EXPECT_EQ(window.log, (QStringList{"cue 63", "start /opt/orvanta/flashplayer2.exe", "write setup/anzhuang=shi",
                                     "hide", "enable main", "end"}));

  FakePromptWindow postponing;
  postponing.startOutcome = StartOutcome::Refused;
  InstallPrompt later(postponing.MakePorts());
  later.Load();
  later.Click(PromptButton::Install);
  postponing.log.clear();
  later.Click(PromptButton::Later);
  EXPECT_EQ(postponing.log, (QStringList{"hide", "enable main"}));
}

TEST_F(InstallPromptTest, NothingRunsOnceTheProgramIsEnding) {
  prompt.Click(PromptButton::Install);
  // The successful install has filled the log; after this, any entry would come from the three
  // calls below.
  window.log.clear();
  prompt.Click(PromptButton::Install);
  prompt.Click(PromptButton::Later);
  prompt.CloseRequested();
  EXPECT_TRUE(window.log.isEmpty()) << window.log.join(" | ").toStdString();
}

TEST(InstallPromptPortsTest, EveryFunctionMustBeGiven) {
  FakePromptWindow window;
  // Each pass removes one function and leaves the other two in place, so each check is tested by
  // itself.
  for (int missing = 0; missing < 3; ++missing) {
    InstallPromptPorts ports = window.MakePorts();
    if (missing == 0) ports.PlayCue = nullptr;
    if (missing == 1) ports.EnableMain = nullptr;
    if (missing == 2) ports.EndProgram = nullptr;
    EXPECT_THROW(InstallPrompt{std::move(ports)}, std::invalid_argument) << missing;
  }
}

}  // namespace

}  // namespace orvanta
