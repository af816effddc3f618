// Continue where you stopped, across restarts of the real program: the place
// kept in the settings file, the offer over the intro movie, and Enter, a
// click or any command.
#include <signal.h>

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "tests/e2e/e2e_fixture.h"

namespace orvanta::e2e {
namespace {

// Where the offer lies: low in the middle of the movie area.
constexpr QRect kOfferArea(300, 500, 200, 60);

class ContinueTest : public E2eTest {
 protected:
  void SetUp() override {
    // The exit command's browser: none.
    program.AddCommand("xdg-open", "#!/bin/sh\n");
  }

  // The offer's dark plate shows over the movie; no test movie is that dark.
  int OfferPixels() const {
    const QImage area = Grab(kOfferArea.translated(program.WindowRect().topLeft()));
    int dark = 0;
    for (int y = 0; y < area.height(); ++y)
      for (int x = 0; x < area.width(); ++x) {
        const QRgb pixel = area.pixel(x, y);
        dark += qRed(pixel) < 0x70 && qGreen(pixel) < 0x70 && qBlue(pixel) < 0x70;
      }
    return dark;
  }
  bool OfferShown() const { return OfferPixels() > 200; }

  // The settings file as text (it is written in GBK).
  std::string Settings() const {
    QStringDecoder gbk("GBK");
    return QString(gbk.decode(program.SettingsBytes())).toStdString();
  }

  // The journal that keeps the places while the program runs.
  bool JournalExists() const { return QFileInfo::exists(program.Folder().file("setting/system.lastplace.ini")); }

  // Starts the program on course folder 1 and pages to its third lesson-text page.
  void ShowThirdPage() {
    ASSERT_TRUE(StartWith(CourseSettings("3", "3")));
    ASSERT_TRUE(ClickAndExpect({"kewenbtn", "1/kewen/1.swf", false, true}));
    ASSERT_TRUE(KeyAndExpect({"Right", "1/kewen/2.swf", true, true}));
    ASSERT_TRUE(KeyAndExpect({"Right", "1/kewen/3.swf", true, true}));
  }

  // Ends the running program with `signal` and waits until it has gone.
  void EndWith(int signal) {
    ASSERT_EQ(::kill(program.Pid(), signal), 0);
    ASSERT_TRUE(program.WaitForExit(kMovieTimeoutMs)) << "the program did not end";
  }

  static constexpr const char* kThirdPageKept = "[lastplace]\r\n1=kewen 3\r\n";
};

TEST_F(ContinueTest, ThePageLastShownIsOfferedAtTheNextStartAndEnterOpensIt) {
  ASSERT_TRUE(StartWith(CourseSettings("3", "3")));
  EXPECT_FALSE(OfferShown()) << "an offer with no place kept";
  ASSERT_TRUE(ClickAndExpect({"kewenbtn", "1/kewen/1.swf", false, true}));
  ASSERT_TRUE(KeyAndExpect({"Right", "1/kewen/2.swf", true, true}));
  ASSERT_TRUE(ClickAndExpect({"nextbtn", "1/kewen/3.swf", true, true}));
  ASSERT_TRUE(program.Click("exitbtn"));
  ASSERT_TRUE(program.WaitForExit(kMovieTimeoutMs)) << "the program did not end";
  EXPECT_NE(Settings().find("[lastplace]\r\n1=kewen 3\r\n"), std::string::npos) << Settings();
  EXPECT_NE(Settings().find("[study]\r\nkecheng=第一课\r\nwenjianjia=1\r\n"), std::string::npos)
      << "the course keys changed: " << Settings();

  ASSERT_TRUE(program.Start()) << program.Error().toStdString();
  ASSERT_TRUE(program.WaitForMovie("head.swf", kFirstFrameTimeoutMs)) << program.Error().toStdString();
  ASSERT_TRUE(WaitUntil([&] { return OfferShown(); }, kReactionTimeoutMs)) << "no offer over the intro movie";

  ASSERT_TRUE(KeyAndExpect({"Return", "1/kewen/3.swf", true, true}));
  EXPECT_FALSE(OfferShown());
  EXPECT_EQ(program.LookOf("kewenbtn"), Look::Over) << "the lesson-text button is not latched";
  // The paging goes on from there as if the learner had paged there.
  EXPECT_TRUE(ClickAndExpect({"nextbtn", "1/kewen/3.swf", true, false}));
  EXPECT_TRUE(ClickAndExpect({"prebtn", "1/kewen/2.swf", true, true}));
}

TEST_F(ContinueTest, AClickOnTheOfferOpensThePlace) {
  ASSERT_TRUE(StartWith(CourseSettings("3", "3") + "[lastplace]\r\n1=danci 2\r\n"));
  ASSERT_TRUE(WaitUntil([&] { return OfferShown(); }, kReactionTimeoutMs)) << "no offer over the intro movie";
  ASSERT_TRUE(program.ClickAt(kOfferArea.center()));
  EXPECT_TRUE(Expect({"a click on the offer", "1/danci/2.swf", true, true}));
  EXPECT_EQ(program.LookOf("cizubtn"), Look::Over) << "the word button is not latched";
}

TEST_F(ContinueTest, AnyCommandHidesTheOfferAndDoesWhatItAlwaysDid) {
  ASSERT_TRUE(StartWith(CourseSettings("3", "3") + "[lastplace]\r\n1=kewen 2\r\n"));
  ASSERT_TRUE(WaitUntil([&] { return OfferShown(); }, kReactionTimeoutMs)) << "no offer over the intro movie";
  ASSERT_TRUE(ClickAndExpect({"quanwenbtn", "1/quanwen.swf", false, false}));
  EXPECT_FALSE(OfferShown());
  ASSERT_TRUE(program.PressKeys(program.Window(), {"Return"}));
  EXPECT_TRUE(Expect({"Return", "1/quanwen.swf", false, false}));
  ASSERT_TRUE(program.Click("exitbtn"));
  ASSERT_TRUE(program.WaitForExit(kMovieTimeoutMs)) << "the program did not end";
  EXPECT_NE(Settings().find("[lastplace]\r\n1=quanwen\r\n"), std::string::npos) << Settings();
}

TEST_F(ContinueTest, APageTheCourseNoLongerHasIsNotOffered) {
  ASSERT_TRUE(StartWith(CourseSettings("3", "3") + "[lastplace]\r\n1=kewen 7\r\n"));
  QThread::msleep(kSteadyMs);
  EXPECT_FALSE(OfferShown());
}

struct EndingSignal {
  const char* name;
  int number;
};

void PrintTo(const EndingSignal& signal, std::ostream* out) {
  *out << signal.name;
}

class SignalEnd : public ContinueTest, public ::testing::WithParamInterface<EndingSignal> {};

TEST_P(SignalEnd, EndsTheProgramCleanlyWithThePlaceInTheSettingsFile) {
  ShowThirdPage();
  ASSERT_FALSE(HasFatalFailure());
  EndWith(GetParam().number);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_NE(Settings().find(kThirdPageKept), std::string::npos) << Settings();
  EXPECT_FALSE(JournalExists()) << "the journal was left after a clean end";
  // Whoever sent the signal sees that it ended the program.
  EXPECT_EQ(program.ExitStatus(), QProcess::CrashExit);
  EXPECT_EQ(program.ExitCode(), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalEnd,
                         ::testing::Values(EndingSignal{"SIGTERM", SIGTERM}, EndingSignal{"SIGHUP", SIGHUP},
                                           EndingSignal{"SIGINT", SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

// The course dialog, like the prompt, refuses to be closed while it is up;
// a signal ends the program all the same.
TEST_F(ContinueTest, ASignalEndsTheProgramWhileTheCourseDialogIsOpen) {
  ShowThirdPage();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(program.Click("kechengbtn"));
  ASSERT_TRUE(WaitUntil([&] { return program.WindowOfSize(QSize(400, 600)).has_value(); }, kReactionTimeoutMs))
      << "the course dialog did not open";
  EndWith(SIGTERM);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_NE(Settings().find(kThirdPageKept), std::string::npos) << Settings();
  EXPECT_EQ(program.ExitCode(), SIGTERM);
}

TEST_F(ContinueTest, AKilledProgramsPlaceIsOfferedAtTheNextStart) {
  ShowThirdPage();
  ASSERT_FALSE(HasFatalFailure());
  EndWith(SIGKILL);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Settings().find("[lastplace]"), std::string::npos) << "a killed program wrote: " << Settings();

  ASSERT_TRUE(program.Start()) << program.Error().toStdString();
  // Moved into the settings file before the window showed.
  EXPECT_NE(Settings().find(kThirdPageKept), std::string::npos) << Settings();
  EXPECT_FALSE(JournalExists());
  ASSERT_TRUE(program.WaitForMovie("head.swf", kFirstFrameTimeoutMs)) << program.Error().toStdString();
  ASSERT_TRUE(WaitUntil([&] { return OfferShown(); }, kReactionTimeoutMs)) << "no offer over the intro movie";
  EXPECT_TRUE(KeyAndExpect({"Return", "1/kewen/3.swf", true, true}));
}

}  // namespace
}  // namespace orvanta::e2e
