// The installation prompt in the real program, driven as a user drives it:
// clicks on its option buttons, check box and commands. What happened is
// read from the screen, the installers' own records, the settings file, the
// sound the program played and the process's exit.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "tests/support/private_sound_server.h"
#include "tests/support/program_under_test.h"
#include "tests/support/read_only_folder.h"
#include "tests/support/window_manager.h"
#include "windows/layout/window_layout.h"

namespace orvanta::e2e {
namespace {

const QString kPromptTitle = QStringLiteral("提示");
const QString kAnswered = QStringLiteral("[setup]\r\nanzhuang=shi\r\n");
constexpr QSize kPromptSize(400, 400);
// A bare spot of the prompt's title strip, to compare with its picture.
constexpr QPoint kTitleStripProbe(30, 12);
// A bare spot of the main window's bottom edge, off the prompt and off the
// movie area, where the pointer rests between clicks.
constexpr QPoint kRestingSpot(440, 590);
constexpr int kExitTimeoutMs = 60000;
constexpr int kSteadyMs = 1500;

std::optional<QByteArray> RunXdotool(const QStringList& args) {
  QProcess xdotool;
  xdotool.start("xdotool", args);
  if (!xdotool.waitForFinished(kReactionTimeoutMs)) {
    xdotool.kill();
    xdotool.waitForFinished();
    return std::nullopt;
  }
  return xdotool.readAllStandardOutput();
}

// The visible windows of process `pid` titled `title`. xdotool's title
// pattern matches loosely (the main window matched "提示"), so each window's
// title is compared in full.
QList<XWindow> WindowsTitled(pid_t pid, const QString& title) {
  QList<XWindow> windows;
  const auto found = RunXdotool({"search", "--onlyvisible", "--pid", QString::number(pid), "--name", title});
  if (!found) return windows;
  for (const QByteArray& line : found->split('\n')) {
    bool ok = false;
    const XWindow id = line.trimmed().toULongLong(&ok);
    if (!ok) continue;
    const auto shown = RunXdotool({"getwindowname", QString::number(id)});
    if (shown && QString::fromUtf8(shown->trimmed()) == title) windows.append(id);
  }
  return windows;
}

// An installer that records the folder it was started in.
QString InstallerScript(const QString& name) {
  return QStringLiteral("#!/bin/sh\npwd > \"$(dirname \"$0\")/%1.ran\"\n").arg(name);
}

class InstallPromptE2e : public ::testing::Test {
 protected:
  // Writes both installers (unless told not to) and `settings` (none: no
  // settings file), then starts the program and waits for its window.
  ::testing::AssertionResult Start(const std::optional<QString>& settings, bool installers = true) {
    if (!program.ok()) return ::testing::AssertionFailure() << program.Error().toStdString();
    // The exit command hands the home page to the desktop: no browser here.
    program.AddCommand("xdg-open", "#!/bin/sh\nexit 0\n");
    if (installers) {
      for (const char* name : {"flashplayer1", "flashplayer2"})
        program.WriteScript(QString(name) + ".exe", InstallerScript(name));
    }
    if (settings) program.WriteSettings(*settings);
    return Restart();
  }

  ::testing::AssertionResult Restart() {
    if (!program.Start()) return ::testing::AssertionFailure() << program.Error().toStdString();
    if (!program.WaitForMovie("head.swf", kFirstFrameTimeoutMs))
      return ::testing::AssertionFailure() << "no intro movie\n" << program.Error().toStdString();
    return ::testing::AssertionSuccess();
  }

  std::optional<QRect> PromptRect() const {
    const QList<XWindow> windows = WindowsTitled(program.Pid(), kPromptTitle);
    return windows.isEmpty() ? std::nullopt : WindowRect(windows.first());
  }

  // The prompt is a visible window at the centre of the screen, and its
  // picture shows there: nothing covers it.
  bool PromptShownOnTop() const {
    const auto rect = PromptRect();
    const QRect centred(ScreenRect().center() - QPoint(kPromptSize.width() / 2 - 1, kPromptSize.height() / 2 - 1),
                        kPromptSize);
    if (!rect || *rect != centred) return false;
    const QRgb shown = ScreenPixel(rect->topLeft() + kTitleStripProbe);
    const QRgb drawn = background.pixel(kTitleStripProbe);
    return std::abs(qRed(shown) - qRed(drawn)) + std::abs(qGreen(shown) - qGreen(drawn)) +
               std::abs(qBlue(shown) - qBlue(drawn)) <=
           24;
  }

  ::testing::AssertionResult WaitForPrompt(bool shown) {
    if (WaitUntil([&] { return PromptShownOnTop() == shown; }, kReactionTimeoutMs, 200))
      return ::testing::AssertionSuccess();
    const auto rect = PromptRect();
    QString where = "no prompt window";
    if (rect) {
      where = QStringLiteral("a prompt window at %1,%2 size %3 x %4, its title strip showing #%5")
                  .arg(rect->x())
                  .arg(rect->y())
                  .arg(rect->width())
                  .arg(rect->height())
                  .arg(ScreenPixel(rect->topLeft() + kTitleStripProbe) & 0xFFFFFF, 6, 16, QChar('0'));
    }
    return ::testing::AssertionFailure() << "the prompt is " << (shown ? "not shown" : "still shown") << ": "
                                         << where.toStdString() << "\n"
                                         << program.Error().toStdString();
  }

  // A user's click on a control of the prompt: the pointer comes in two
  // small moves, presses and releases, then rests off the prompt. Option
  // buttons and the check box are clicked on their box, buttons in their
  // middle.
  bool ClickInPrompt(const char* name) {
    const auto rect = PromptRect();
    if (!rect) return false;
    const ControlLayout& control = layout.Control(name);
    const QPoint inPrompt = control.kind == "ButtonEx"
                                ? control.geometry.center()
                                : QPoint(control.geometry.x() + 7, control.geometry.center().y());
    const QPoint at = rect->topLeft() + inPrompt;
    const QPoint rest = program.WindowRect().topLeft() + kRestingSpot;
    return Xdotool({"mousemove", QString::number(at.x() - 3), QString::number(at.y() - 1), "sleep", "0.05", "mousemove",
                    QString::number(at.x()), QString::number(at.y()), "sleep", "0.05", "click", "1", "sleep", "0.05",
                    "mousemove", QString::number(rest.x()), QString::number(rest.y())});
  }

  // The installers that ran, each with the folder it was started in.
  QStringList InstallersRun() const {
    QStringList ran;
    for (const char* name : {"flashplayer1", "flashplayer2"}) {
      const QByteArray record = program.Folder().read(QString(name) + ".ran");
      if (!record.isNull()) ran << QString(name) + " in " + QString::fromLocal8Bit(record).trimmed();
    }
    return ran;
  }
  QString InstalledFromTheProgramFolder(const char* name) const {
    return QString(name) + " in " + QDir(program.Folder().path()).canonicalPath();
  }
  bool WaitForInstaller(const char* name) {
    return WaitUntil([&] { return InstallersRun().contains(InstalledFromTheProgramFolder(name)); }, kReactionTimeoutMs);
  }

  ProgramUnderTest program;
  const QString assets = ProgramUnderTest::BuiltProgramFolder() + "/assets/";
  const WindowLayout layout = LoadWindowLayout(assets + "tishiform.layout", nullptr);
  const QImage background = QImage(assets + "tishiform/image1.jpg").convertToFormat(QImage::Format_RGB32);
};

TEST_F(InstallPromptE2e, InstallWithoutTouchingTheOptionsRunsTheFirstInstallerStoresTheAnswerAndEnds) {
  PrivateSoundServer sound;  // before the start: the program plays into it
  ASSERT_TRUE(sound.running());
  ASSERT_TRUE(Start(std::nullopt));
  ASSERT_TRUE(WaitForPrompt(true));

  // The main window beneath stays disabled: its commands do nothing.
  ASSERT_TRUE(program.Click("quanwenbtn"));
  QThread::msleep(kSteadyMs);
  EXPECT_EQ(program.MovieShowing(), "head.swf");

  sound.startRecording();
  ASSERT_TRUE(ClickInPrompt("setupbtn"));
  EXPECT_TRUE(WaitForInstaller("flashplayer1")) << InstallersRun().join(", ").toStdString();
  ASSERT_TRUE(program.WaitForExit(kExitTimeoutMs)) << "the program runs on";
  EXPECT_EQ(program.ExitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.ExitCode(), 0);
  QThread::msleep(500);
  const QByteArray heard = sound.stopRecording();
  EXPECT_EQ(InstallersRun(), QStringList{InstalledFromTheProgramFolder("flashplayer1")});
  EXPECT_EQ(program.SettingsBytes(), kAnswered.toLatin1());
  // The program ends at once, which cuts the cue short: its beginning is heard.
  const QByteArray click = WavSamples(program.Folder().file("music/click.wav"));
  EXPECT_TRUE(ContainsSamples(heard, click.left(4 * 441))) << "the first 10 ms of the click cue";
}

TEST_F(InstallPromptE2e, Option2ThenTheCheckBoxThenInstallRunsTheSecondInstaller) {
  ASSERT_TRUE(Start(QStringLiteral("[setup]\r\nanzhuang=fou\r\n")));
  ASSERT_TRUE(WaitForPrompt(true));
  ASSERT_TRUE(ClickInPrompt("Option2"));
  ASSERT_TRUE(ClickInPrompt("xtishi"));
  ASSERT_TRUE(ClickInPrompt("setupbtn"));
  EXPECT_TRUE(WaitForInstaller("flashplayer2")) << InstallersRun().join(", ").toStdString();
  ASSERT_TRUE(program.WaitForExit(kExitTimeoutMs)) << "the program runs on";
  EXPECT_EQ(InstallersRun(), QStringList{InstalledFromTheProgramFolder("flashplayer2")});
  EXPECT_EQ(program.SettingsBytes(), kAnswered.toLatin1());
}

TEST_F(InstallPromptE2e, LaterStoresNothingWithoutTheCheckBoxSoTheNextStartAsksAgain) {
  PrivateSoundServer sound;
  ASSERT_TRUE(sound.running());
  const QString settings = QStringLiteral("[study]\r\nkecheng=第一课\r\n[setup]\r\nanzhuang=fou\r\n");
  ASSERT_TRUE(Start(settings));
  ASSERT_TRUE(WaitForPrompt(true));
  const QByteArray stored = program.SettingsBytes();

  sound.startRecording();
  ASSERT_TRUE(ClickInPrompt("yihoubtn"));
  EXPECT_TRUE(WaitForPrompt(false));
  QThread::msleep(kSteadyMs);
  EXPECT_TRUE(IsSilent(sound.stopRecording())) << "later plays no cue";
  EXPECT_EQ(program.SettingsBytes(), stored);
  EXPECT_TRUE(InstallersRun().isEmpty());

  // The main window is enabled again.
  ASSERT_TRUE(program.Click("quanwenbtn"));
  EXPECT_TRUE(program.WaitForMovie("1/quanwen.swf")) << program.MovieShowing().toStdString();

  ASSERT_TRUE(program.Click("exitbtn"));
  ASSERT_TRUE(program.WaitForExit(kExitTimeoutMs));
  ASSERT_TRUE(Restart());
  EXPECT_TRUE(WaitForPrompt(true));
}

TEST_F(InstallPromptE2e, LaterWithTheCheckBoxStoresTheAnswerSoTheNextStartAsksNot) {
  ASSERT_TRUE(Start(std::nullopt));
  ASSERT_TRUE(WaitForPrompt(true));
  ASSERT_TRUE(ClickInPrompt("xtishi"));
  ASSERT_TRUE(ClickInPrompt("yihoubtn"));
  EXPECT_TRUE(WaitForPrompt(false));
  EXPECT_TRUE(WaitUntil([&] { return program.SettingsBytes() == kAnswered.toLatin1(); }, kReactionTimeoutMs))
      << program.SettingsBytes().toStdString();
  EXPECT_TRUE(program.Running());

  ASSERT_TRUE(program.Click("exitbtn"));
  ASSERT_TRUE(program.WaitForExit(kExitTimeoutMs));
  ASSERT_TRUE(Restart());
  QThread::msleep(kSteadyMs);
  EXPECT_FALSE(PromptRect()) << "a prompt after the answer was stored";
}

TEST_F(InstallPromptE2e, AltF4OnThePromptPostponesAsLaterDoesSoTheMainWindowAnswers) {
  WindowManager manager;  // Alt+F4 is the window manager's
  ASSERT_TRUE(manager.ok()) << manager.Error().toStdString();
  ASSERT_TRUE(Start(std::nullopt));
  ASSERT_TRUE(WaitForPrompt(true));
  ASSERT_TRUE(ClickInPrompt("xtishi"));
  const QList<XWindow> prompt = WindowsTitled(program.Pid(), kPromptTitle);
  ASSERT_FALSE(prompt.isEmpty());
  ASSERT_TRUE(Xdotool({"windowactivate", "--sync", QString::number(prompt.first()), "sleep", "0.2", "key", "alt+F4"}));
  EXPECT_TRUE(WaitForPrompt(false));
  EXPECT_TRUE(PromptRect() == std::nullopt) << "the prompt is still mapped";
  // The check box is honoured.
  EXPECT_TRUE(WaitUntil([&] { return program.SettingsBytes() == kAnswered.toLatin1(); }, kReactionTimeoutMs))
      << program.SettingsBytes().toStdString();
  ASSERT_TRUE(program.Click("quanwenbtn"));
  EXPECT_TRUE(program.WaitForMovie("1/quanwen.swf")) << program.MovieShowing().toStdString();
  EXPECT_TRUE(InstallersRun().isEmpty());
}

TEST_F(InstallPromptE2e, OnlyAMissingOrExactFouAnswerOpensThePrompt) {
  for (const QString& stored : {QStringLiteral("FOU"), QStringLiteral("shi"), QString()}) {
    SCOPED_TRACE("anzhuang=" + stored.toStdString());
    ProgramUnderTest run;
    ASSERT_TRUE(run.ok()) << run.Error().toStdString();
    run.WriteSettings("[setup]\r\nanzhuang=" + stored + "\r\n");
    ASSERT_TRUE(run.Start()) << run.Error().toStdString();
    ASSERT_TRUE(run.WaitForMovie("head.swf", kFirstFrameTimeoutMs)) << run.Error().toStdString();
    QThread::msleep(kSteadyMs);
    EXPECT_TRUE(WindowsTitled(run.Pid(), kPromptTitle).isEmpty());
    // The window is enabled: its commands work.
    ASSERT_TRUE(run.Click("quanwenbtn"));
    EXPECT_TRUE(run.WaitForMovie("1/quanwen.swf")) << run.MovieShowing().toStdString();
  }
}

TEST_F(InstallPromptE2e, AMissingInstallerIsToldAndThePromptStaysOpen) {
  ASSERT_TRUE(Start(std::nullopt, /*installers=*/false));
  ASSERT_TRUE(WaitForPrompt(true));
  ASSERT_TRUE(ClickInPrompt("setupbtn"));
  // Message boxes are titled "Orvanta", as the main window is.
  const auto messages = [&] {
    QList<XWindow> windows = WindowsTitled(program.Pid(), "Orvanta");
    windows.removeAll(program.Window());
    return windows;
  };
  ASSERT_TRUE(WaitUntil([&] { return !messages().isEmpty(); }, kReactionTimeoutMs)) << "no message box";
  ASSERT_TRUE(program.PressReturn(messages().first()));
  EXPECT_TRUE(WaitUntil([&] { return messages().isEmpty(); }, kReactionTimeoutMs));
  EXPECT_TRUE(WaitForPrompt(true));
  EXPECT_TRUE(program.Running());
  EXPECT_TRUE(program.SettingsBytes().isNull()) << "nothing stored";

  // The user can still postpone.
  ASSERT_TRUE(ClickInPrompt("yihoubtn"));
  EXPECT_TRUE(WaitForPrompt(false));
  EXPECT_TRUE(program.Running());
}

// An installed program folder the user cannot write: the answer lands in the
// user's configuration folder, which starts from the folder's own settings.
TEST_F(InstallPromptE2e, ReadOnlyProgramFolderKeepsTheAnswerInTheUsersConfigurationFolder) {
  QTemporaryDir config;
  program.SetEnvironment("XDG_CONFIG_HOME", config.path());
  program.WriteSettings(QStringLiteral("[study]\r\nkecheng=第二课\r\n"));
  const QByteArray ownSettings = program.SettingsBytes();
  ReadOnlyFolder readOnly(program.Folder().file("setting"));
  if (!readOnly.IsReadOnly()) GTEST_SKIP() << "cannot make a folder read-only here";
  ASSERT_TRUE(Start(std::nullopt));
  ASSERT_TRUE(WaitForPrompt(true));
  ASSERT_TRUE(ClickInPrompt("setupbtn"));
  ASSERT_TRUE(program.WaitForExit(kExitTimeoutMs)) << "the program runs on";
  EXPECT_EQ(program.SettingsBytes(), ownSettings);
  QFile userSettings(config.filePath("orvanta/system.ini"));
  ASSERT_TRUE(userSettings.open(QIODevice::ReadOnly)) << "no settings file in the user's folder";
  EXPECT_EQ(userSettings.readAll(), ownSettings + kAnswered.toLatin1());
}

}  // namespace
}  // namespace orvanta::e2e
