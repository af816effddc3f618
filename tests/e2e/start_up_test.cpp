// Start-up of the real program: the window, the intro movie, and the course
// the settings file names (or its defaults).
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/e2e/e2e_fixture.h"

namespace orvanta::e2e {
namespace {

using StartUpTest = E2eTest;

// Pictures and a flag taken while the program ran, so that two runs can be compared after both
// programs are gone.
struct TitleRun {
  QImage title;       // the title label's area once the intro movie plays
  QImage background;  // the background picture beneath the label
  bool settingsFileAfter = false;
};

// Starts a program that lives only for this call, so everything the tests compare is gathered in
// the return statement. Without `settings` no file is written at all. The checks are EXPECTs
// because a function that returns a value cannot use ASSERT.
TitleRun RunWith(const std::optional<QString>& settings) {
  ProgramUnderTest program;
  if (settings) program.WriteSettings(*settings);
  EXPECT_TRUE(program.Start()) << program.Error().toStdString();
  EXPECT_TRUE(program.WaitForMovie("head.swf", kFirstFrameTimeoutMs)) << program.Error().toStdString();
  return {program.GrabControl("tishilabel"), program.BackgroundOf("tishilabel"),
          QFile::exists(program.Folder().file("setting/system.ini"))};
}

// The title is checked as a picture: the run without a file must draw the same pixels as a run
// whose file names the expected title.
TEST(StartUpWithoutSettings, ShowsTheDefaultTitleAndPlaysTheIntroMovie) {
  const TitleRun withoutFile = RunWith(std::nullopt);
  EXPECT_FALSE(withoutFile.settingsFileAfter) << "start-up wrote a settings file";
  // The same start-up otherwise (the prompt not yet answered), the title named.
  const TitleRun named = RunWith(QStringLiteral("[study]\r\nkecheng=第一课\r\n"));
  // Two null images compare equal, so a failed grab in both runs would otherwise pass the next
  // check.
  ASSERT_FALSE(withoutFile.title.isNull());
  EXPECT_TRUE(withoutFile.title == named.title) << "the title differs from \"第一课\"";
  // Two labels that both stayed empty would match as well; differing from the bare background
  // rules that out.
  EXPECT_TRUE(withoutFile.title != withoutFile.background) << "no title is shown";
}

TEST_F(StartUpTest, AnIncompleteSettingsFilePlaysCourseOneWithOnePageEach) {
  ASSERT_TRUE(StartWith(QStringLiteral("[setup]\r\nanzhuang=shi\r\n")));
  // Taken after start-up, so the comparison at the end covers what the clicks below cause.
  const QByteArray settingsBefore = program.SettingsBytes();
  EXPECT_TRUE(ClickAndExpect({"kewenbtn", "1/kewen/1.swf", false, true}));
  EXPECT_TRUE(ClickAndExpect({"nextbtn", "1/kewen/1.swf", true, false}));
  // This tells a default of 1 from 0: lesson text shows page 1 for either count, but word mode
  // refuses a count of 0 with a message.
  EXPECT_TRUE(ClickAndExpect({"cizubtn", "1/danci/1.swf", false, true}));
  EXPECT_TRUE(program.OtherWindows().isEmpty()) << "a word count of 1 showed a message";
  EXPECT_EQ(program.SettingsBytes(), settingsBefore) << "the main window changed the settings file";
}

// orvanta --content DIR plays another lesson tree (its movies, catalogue,
// cues and settings) with the program's own player and artwork.
TEST(StartUpWithContent, PlaysTheMoviesOfTheTreeItNames) {
  ProgramUnderTest program;
  ASSERT_TRUE(program.ok()) << program.Error().toStdString();
  QTemporaryDir pack;
  // The folders are moved, not copied, so the program's own folder no longer has them and the
  // movies below can only come from the named tree.
  for (const char* part : {"movie", "data", "music"})
    ASSERT_TRUE(QDir().rename(program.Folder().file(part), pack.filePath(part))) << part;
  // Opening a file for writing does not create its folder.
  QDir(pack.path()).mkpath("setting");
  QFile settings(pack.filePath("setting/system.ini"));
  ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
  // With this entry the first-start prompt stays away; it would leave the main window disabled and
  // the click below without effect.
  settings.write("[setup]\r\nanzhuang=shi\r\n");
  // Closing writes out the buffered text before the program starts and reads it.
  settings.close();
  program.SetArguments({"--content", pack.path()});
  ASSERT_TRUE(program.Start()) << program.Error().toStdString();
  EXPECT_TRUE(program.WaitForMovie("head.swf", kFirstFrameTimeoutMs)) << program.Error().toStdString();
  ASSERT_TRUE(program.Click("kewenbtn"));
  EXPECT_TRUE(program.WaitForMovie("1/kewen/1.swf")) << program.Error().toStdString();
}

// An exit code of -1 stands for a run that did not end normally, so it matches neither the 0 nor
// the 2 the tests expect.
struct ProgramRun {
  int exitCode = -1;
  QString out, err;
};

// The program with `arguments` and no display: what it answers without one.
ProgramRun RunWithoutDisplay(const QStringList& arguments) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Both variables have to go: with either one left, the program could still find a display. The
  // rest of the environment is passed on unchanged.
  env.remove("DISPLAY");
  env.remove("WAYLAND_DISPLAY");
  process.setProcessEnvironment(env);
  process.start(ProgramUnderTest::BuiltProgramFolder() + "/orvanta", arguments);
  if (!process.waitForFinished(kReactionTimeoutMs)) {
    // The second wait lets the killed process end before its status and output are read below.
    process.kill();
    process.waitForFinished();
    ADD_FAILURE() << "the program did not answer within " << kReactionTimeoutMs << " ms";
  }
  // The exit code means something only after a normal exit; a killed process reports a crash exit
  // and gives -1.
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromLocal8Bit(process.readAllStandardOutput()),
          QString::fromLocal8Bit(process.readAllStandardError())};
}

TEST(CommandLine, HelpAndVersionAnswerWithoutADisplay) {
  const ProgramRun help = RunWithoutDisplay({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.startsWith("Usage: orvanta [options]\n")) << help.out.toStdString();
  EXPECT_TRUE(help.out.contains("--content <DIR>"));
  const ProgramRun version = RunWithoutDisplay({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, QStringLiteral("orvanta %1\n").arg(ORVANTA_VERSION));
}

// The three cases are an unknown option, a folder that does not exist and an option without its
// value. Each must keep standard output empty and put its one line on standard error.
TEST(CommandLine, BadOptionOrMissingFolderGetsOneLineAndExitCode2) {
  for (const QStringList& arguments :
       {QStringList{"--colour"}, QStringList{"--content", "/nonexistent/lessons"}, QStringList{"--content"}}) {
    const ProgramRun run = RunWithoutDisplay(arguments);
    EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.startsWith("orvanta: ")) << run.err.toStdString();
  }
}

}  // namespace
}  // namespace orvanta::e2e
