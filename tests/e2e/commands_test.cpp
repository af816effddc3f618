// The commands of the real program that reach beyond paging: the word-mode
// message, the intro movie before each mode, the exit command and its
// browser, the introductory program, and the click cue.
#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "platform/movie/movie_read_ahead.h"
#include "tests/e2e/e2e_fixture.h"
#include "tests/support/movie_opens.h"
#include "tests/support/movie_requests.h"
#include "tests/support/private_sound_server.h"

namespace orvanta::e2e {
namespace {

using CommandsTest = E2eTest;

TEST_F(CommandsTest, WordModeMessageLeavesThePagingAsItWas) {
  ASSERT_TRUE(StartWith(CourseSettings("3", "0")));
  ASSERT_TRUE(ClickAndExpect({"kewenbtn", "1/kewen/1.swf", false, true}));
  ASSERT_TRUE(ClickAndExpect({"nextbtn", "1/kewen/2.swf", true, true}));

  ASSERT_TRUE(program.Click("cizubtn"));
  XWindow message = 0;
  ASSERT_TRUE(program.WaitForOtherWindow(&message)) << "no message for a word count of 0";
  ASSERT_TRUE(program.PressReturn(message));
  ASSERT_TRUE(WaitUntil([&] { return program.OtherWindows().isEmpty(); }, kReactionTimeoutMs));

  EXPECT_TRUE(Matches({"", "1/kewen/2.swf", true, true})) << Showing();
  // The word-mode button stays replaced by its selected picture (the over
  // skin while the pointer is elsewhere); the lesson-text button is back.
  EXPECT_EQ(program.LookOf("cizubtn"), Look::Over);
  EXPECT_EQ(program.LookOf("kewenbtn"), Look::Up);
  EXPECT_TRUE(ClickAndExpect({"nextbtn", "1/kewen/3.swf", true, true}));
}

// The movie view logs every movie it is handed, which tells which movies the
// window asked for, and in which order.
TEST_F(CommandsTest, ModeCommandsAskForTheIntroMovieFirstAndPagingDoesNot) {
  program.SetEnvironment("QT_LOGGING_RULES", MovieRequestLog::kLoggingRule);
  ASSERT_TRUE(StartWith(CourseSettings("3", "3")));
  MovieRequestLog requests(program.Folder().file("program.log"), program.Folder().file("movie"));
  const struct {
    Expected step;
    bool mode;
  } commands[] = {
      {{"quanwenbtn", "1/quanwen.swf", false, false}, true}, {{"kewenbtn", "1/kewen/1.swf", false, true}, true},
      {{"nextbtn", "1/kewen/2.swf", true, true}, false},     {{"prebtn", "1/kewen/1.swf", true, true}, false},
      {{"cizubtn", "1/danci/1.swf", false, true}, true},     {{"quanwenbtn", "1/quanwen.swf", false, false}, true},
  };
  for (const auto& [step, mode] : commands) {
    SCOPED_TRACE(step.click);
    requests.Take();
    ASSERT_TRUE(ClickAndExpect(step));
    const QStringList asked = requests.Take();
    const QString joined = asked.join(", ");
    if (mode) {
      ASSERT_FALSE(asked.isEmpty());
      EXPECT_EQ(asked.first(), "head.swf") << joined.toStdString();
      EXPECT_TRUE(asked.indexOf(step.playing, 1) > 0) << joined.toStdString();
    } else {
      EXPECT_FALSE(asked.contains("head.swf")) << joined.toStdString();
      EXPECT_TRUE(asked.contains(step.playing)) << joined.toStdString();
    }
  }
}

// The movies that can come next are read while a page plays, so the turn
// to one opens no movie file.
TEST_F(CommandsTest, APageTurnOpensNoMovieFile) {
  // A movie file changed only a moment before its read is left on the disk;
  // this content tree was made just now.
  const auto settled = [&] {
    const QDateTime now = QDateTime::currentDateTime();
    for (QDirIterator it(program.Folder().file("movie"), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
      const QDateTime changed = QFileInfo(it.next()).metadataChangeTime();
      if (changed.addMSecs(MovieReadAhead::kSettle.count() + 100) >= now) return false;
    }
    return true;
  };
  ASSERT_TRUE(WaitUntil(settled, 60000)) << "the content tree's movies did not settle";
  ASSERT_TRUE(StartWith(CourseSettings("3", "3")));
  MovieOpenLog opens(program.Folder().file("movie"));
  ASSERT_TRUE(opens.watching());
  ASSERT_TRUE(ClickAndExpect({"kewenbtn", "1/kewen/1.swf", false, true}));
  EXPECT_TRUE(opens.Take().contains("1/kewen/2.swf")) << "the next page was not read while page 1 played";
  ASSERT_TRUE(ClickAndExpect({"nextbtn", "1/kewen/2.swf", true, true}));
  const QStringList opened = opens.Take();
  EXPECT_FALSE(opened.contains("1/kewen/2.swf")) << opened.join(", ").toStdString();
  EXPECT_TRUE(opened.contains("1/kewen/3.swf")) << "the page after it was not read ahead";
}

// The desktop's opener for addresses (xdg-open) as the test gives it, or none.
struct Opener {
  const char* name;
  const char* script;  // empty: no opener on the PATH at all
};

void PrintTo(const Opener& opener, std::ostream* out) {
  *out << opener.name;
}

class ExitTest : public E2eTest, public ::testing::WithParamInterface<Opener> {};

TEST_P(ExitTest, OpensTheHomePageAndEnds) {
  const QString asked = program.Folder().file("opener-asked");
  if (*GetParam().script)
    program.AddCommand("xdg-open", QString(GetParam().script).arg(asked));
  else
    program.AddCommand("true", "#!/bin/sh\n", /*alone=*/true);
  ASSERT_TRUE(StartWith(CourseSettings("3", "3") + "[orvanta]\r\nhomepage=https://www.orvanta.example/\r\n"));

  ASSERT_TRUE(program.Click("exitbtn"));
  ASSERT_TRUE(program.WaitForExit(kMovieTimeoutMs)) << "the program did not end";
  EXPECT_EQ(program.ExitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.ExitCode(), 0);
  if (*GetParam().script) {
    EXPECT_TRUE(WaitUntil([&] { return QFile(asked).size() > 0; }, kReactionTimeoutMs)) << "the opener was not asked";
    EXPECT_EQ(program.Folder().read("opener-asked").trimmed(), "https://www.orvanta.example/");
  }
}

INSTANTIATE_TEST_SUITE_P(Openers, ExitTest,
                         ::testing::Values(Opener{"Succeeding", "#!/bin/sh\nprintf '%s' \"$1\" > '%1'\nexit 0\n"},
                                           Opener{"Failing", "#!/bin/sh\nprintf '%s' \"$1\" > '%1'\nexit 4\n"},
                                           Opener{"Missing", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandsTest, IntroductoryProgramStartsAndTheWindowStaysAsItWas) {
  const QString marker = program.Folder().file("introduction-ran");
  program.WriteScript("magazine/入门基础.exe", QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(marker));
  ASSERT_TRUE(StartWith(CourseSettings("3", "3")));

  ASSERT_TRUE(program.Click("shiyuebtn"));
  EXPECT_TRUE(WaitUntil([&] { return QFile::exists(marker); }, kMovieTimeoutMs)) << "the program was not started";
  QThread::msleep(kSteadyMs);
  EXPECT_TRUE(program.OtherWindows().isEmpty()) << "a message came although the program started";
  EXPECT_TRUE(Matches({"", "head.swf", false, false})) << Showing();
}

TEST_F(CommandsTest, MissingIntroductoryProgramIsToldAndTheWindowStaysUsable) {
  ASSERT_TRUE(StartWith(CourseSettings("3", "3")));

  ASSERT_TRUE(program.Click("shiyuebtn"));
  XWindow message = 0;
  ASSERT_TRUE(program.WaitForOtherWindow(&message)) << "no message for the missing program";
  ASSERT_TRUE(program.PressReturn(message));
  ASSERT_TRUE(WaitUntil([&] { return program.OtherWindows().isEmpty(); }, kReactionTimeoutMs));
  EXPECT_TRUE(Matches({"", "head.swf", false, false})) << Showing();
  EXPECT_TRUE(ClickAndExpect({"kewenbtn", "1/kewen/1.swf", false, true}));
}

TEST_F(CommandsTest, ACommandSoundsTheClickCue) {
  PrivateSoundServer sound;  // the program inherits its address
  ASSERT_TRUE(sound.running()) << "the private pulseaudio did not start";
  ASSERT_TRUE(StartWith(CourseSettings("3", "3")));

  sound.startRecording();
  ASSERT_TRUE(ClickAndExpect({"kewenbtn", "1/kewen/1.swf", false, true}));
  const QByteArray heard = sound.stopRecording();
  EXPECT_TRUE(ContainsSamples(heard, WavSamples(program.Folder().file("music/click.wav"))))
      << "the click cue was not heard in " << heard.size() << " bytes";
}

}  // namespace
}  // namespace orvanta::e2e
