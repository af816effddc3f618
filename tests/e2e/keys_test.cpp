// The keys of the real program: paging keys as clicks on the paging buttons,
// Space, Home and full screen (F11, or the player's own menu entry),
// whichever control has the focus, and nothing while a dialog is open.
#include <QProcess>

#include "tests/e2e/e2e_fixture.h"
#include "tests/support/movie_requests.h"

namespace orvanta::e2e {
namespace {

// A spot in the middle of the movie area.
constexpr QPoint kMovieMiddle(400, 300);
// A spot near the movie area's top left, with room for the player's menu.
constexpr QPoint kMovieAreaCorner(84, 64);

class KeysTest : public E2eTest {
 protected:
  // The movie on the screen at `at`, outside the main window too.
  static QString MovieAt(const QPoint& at) { return MovieOfColour(ScreenPixel(at)); }
  // A spot of the screen's left edge, which only a full-screen movie covers.
  static QPoint ScreenEdge() { return QPoint(ScreenRect().left() + 4, ScreenRect().center().y()); }
  // The test movies are a little wider than the screen's 4:3, so full screen
  // shows them with thin black bars above and below.
  static bool Letterboxed(const QString& movie) {
    const QRect screen = ScreenRect();
    const auto black = [](QRgb pixel) { return qRed(pixel) + qGreen(pixel) + qBlue(pixel) < 30; };
    return black(ScreenPixel({screen.center().x(), screen.top() + 2})) &&
           black(ScreenPixel({screen.center().x(), screen.bottom() - 2})) &&
           MovieAt({screen.center().x(), screen.top() + 20}) == movie &&
           MovieAt({screen.center().x(), screen.bottom() - 20}) == movie;
  }
  // Opens the player's menu with a right click at `at` on the screen and
  // clicks its full-screen entry (the menu opens below and right of the
  // pointer; the entry is its eighth, after play, rewind, forward, back and
  // the three qualities).
  static bool ChooseFullScreenEntry(const QPoint& at) {
    const QPoint entry = at + QPoint(85, 257);
    return Xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "sleep", "0.2", "click", "3",
                    "sleep", "1", "mousemove", QString::number(entry.x()), QString::number(entry.y()), "sleep", "0.2",
                    "click", "1"});
  }
};

TEST_F(KeysTest, PagingKeysDoWhatThePagingButtonsDo) {
  ASSERT_TRUE(StartWith(CourseSettings("3", "3")));
  ASSERT_TRUE(ClickAndExpect({"kewenbtn", "1/kewen/1.swf", false, true}));
  const Expected steps[] = {
      {"Right", "1/kewen/2.swf", true, true},  {"Next", "1/kewen/3.swf", true, true},
      {"Right", "1/kewen/3.swf", true, false}, {"Right", "1/kewen/3.swf", true, false},
      {"Left", "1/kewen/2.swf", true, true},   {"Prior", "1/kewen/1.swf", true, true},
      {"Left", "1/kewen/1.swf", false, true},  {"Prior", "1/kewen/1.swf", false, true},
  };
  for (const Expected& step : steps) ASSERT_TRUE(KeyAndExpect(step));
}

TEST_F(KeysTest, KeysWorkWhileTheMovieHasTheFocus) {
  ASSERT_TRUE(StartWith(CourseSettings("3", "3")));
  ASSERT_TRUE(ClickAndExpect({"cizubtn", "1/danci/1.swf", false, true}));
  ASSERT_TRUE(program.ClickAt(kMovieMiddle));
  ASSERT_TRUE(Xdotool({"key", "Right"})) << "xdotool could not press Right";
  EXPECT_TRUE(Expect({"Right", "1/danci/2.swf", true, true}));
}

TEST_F(KeysTest, KeysDoNothingWhileTheCourseDialogIsOpen) {
  ASSERT_TRUE(StartWith(CourseSettings("3", "3")));
  ASSERT_TRUE(ClickAndExpect({"kewenbtn", "1/kewen/1.swf", false, true}));
  ASSERT_TRUE(program.Click("kechengbtn"));
  ASSERT_TRUE(WaitUntil([&] { return program.WindowOfSize(QSize(400, 600)).has_value(); }, kReactionTimeoutMs))
      << "the course dialog did not open";
  // Whatever has the keyboard, the main window's keys do nothing now.
  ASSERT_TRUE(Xdotool({"key", "Right", "key", "F11", "key", "Home"}));
  ASSERT_TRUE(program.PressKeys(program.Window(), {"Right", "F11"}));
  QThread::msleep(kSteadyMs);
  EXPECT_TRUE(Matches({"", "1/kewen/1.swf", false, true})) << Showing();
  EXPECT_NE(MovieAt(ScreenEdge()), "1/kewen/1.swf") << "the movie went full screen";
}

TEST_F(KeysTest, AHeldKeyPagesThroughEveryPageInTurn) {
  program.SetEnvironment("QT_LOGGING_RULES", MovieRequestLog::kLoggingRule);
  ASSERT_TRUE(StartWith(CourseSettings("3", "3")));
  ASSERT_TRUE(ClickAndExpect({"kewenbtn", "1/kewen/1.swf", false, true}));
  MovieRequestLog requests(program.Folder().file("program.log"), program.Folder().file("movie"));

  ASSERT_TRUE(program.HoldKey(program.Window(), "Right", 4));
  EXPECT_TRUE(Expect({"Right held", "1/kewen/3.swf", true, false}));
  QStringList asked = requests.Take();
  asked.removeDuplicates();
  EXPECT_EQ(asked, QStringList({"1/kewen/2.swf", "1/kewen/3.swf"})) << asked.join(", ").toStdString();
}

TEST_F(KeysTest, HomePlaysTheCurrentMovieAgain) {
  program.SetEnvironment("QT_LOGGING_RULES", MovieRequestLog::kLoggingRule);
  ASSERT_TRUE(StartWith(CourseSettings("3", "3")));
  ASSERT_TRUE(ClickAndExpect({"kewenbtn", "1/kewen/1.swf", false, true}));
  ASSERT_TRUE(KeyAndExpect({"Right", "1/kewen/2.swf", true, true}));
  MovieRequestLog requests(program.Folder().file("program.log"), program.Folder().file("movie"));

  ASSERT_TRUE(KeyAndExpect({"Home", "1/kewen/2.swf", true, true}));
  EXPECT_EQ(requests.Take(), QStringList({"1/kewen/2.swf"}));
}

// A movie that turns from the colour of one test movie to another's every
// half second, so that the screen tells whether it plays.
bool MakeBlinkingMovie(const QString& file) {
  QProcess ffmpeg;
  ffmpeg.start("ffmpeg", {"-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
                          "color=c=0xc00000:s=376x276:d=4:r=12,"
                          "drawbox=x=0:y=0:w=iw:h=ih:color=0x0000c0:t=fill:enable='gte(mod(t,1),0.5)'",
                          "-c:v", "flv", "-f", "swf", file});
  return ffmpeg.waitForFinished(120000) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

TEST_F(KeysTest, SpacePausesTheMovieAndPlaysItOn) {
  ASSERT_TRUE(program.ok()) << program.Error().toStdString();
  ASSERT_TRUE(MakeBlinkingMovie(program.Folder().file("movie/1/quanwen.swf")));
  ASSERT_TRUE(StartWith(CourseSettings("3", "3")));
  ASSERT_TRUE(program.Click("quanwenbtn"));
  const auto blinkShowing = [&] {
    const QString movie = program.MovieShowing();
    return movie == "1/kewen/1.swf" || movie == "1/kewen/3.swf";
  };
  ASSERT_TRUE(WaitUntil(blinkShowing, kMovieTimeoutMs)) << "the blinking movie did not play: " << Showing();

  ASSERT_TRUE(program.PressKeys(program.Window(), {"space"}));
  QThread::msleep(500);
  const QString held = program.MovieShowing();
  for (int i = 0; i < 20; ++i, QThread::msleep(100))
    ASSERT_EQ(program.MovieShowing(), held) << "the movie went on playing after Space";

  ASSERT_TRUE(program.PressKeys(program.Window(), {"space"}));
  EXPECT_TRUE(WaitUntil([&] { return blinkShowing() && program.MovieShowing() != held; }, kReactionTimeoutMs))
      << "the movie did not play on after a second Space: " << Showing();
}

TEST_F(KeysTest, FullScreenShowsTheMovieAloneAndEscapeReturnsToTheWindowAsItWas) {
  ASSERT_TRUE(StartWith(CourseSettings("3", "3")));
  ASSERT_TRUE(ClickAndExpect({"kewenbtn", "1/kewen/1.swf", false, true}));
  ASSERT_TRUE(KeyAndExpect({"Right", "1/kewen/2.swf", true, true}));
  const QImage before = Grab(program.WindowRect());

  ASSERT_TRUE(program.PressKeys(program.Window(), {"F11"}));
  ASSERT_TRUE(WaitUntil([&] { return MovieAt(ScreenEdge()) == "1/kewen/2.swf"; }, kReactionTimeoutMs))
      << "the movie did not fill the screen";
  EXPECT_TRUE(WaitUntil([&] { return Letterboxed("1/kewen/2.swf"); }, kReactionTimeoutMs))
      << "the movie does not keep its shape with black bars";
  // Paging keys work there, and what they show plays full screen.
  ASSERT_TRUE(Xdotool({"key", "Right"}));
  EXPECT_TRUE(WaitUntil([&] { return MovieAt(ScreenEdge()) == "1/kewen/3.swf"; }, kMovieTimeoutMs));
  ASSERT_TRUE(Xdotool({"key", "Left"}));
  EXPECT_TRUE(WaitUntil([&] { return MovieAt(ScreenEdge()) == "1/kewen/2.swf"; }, kMovieTimeoutMs));

  ASSERT_TRUE(Xdotool({"key", "Escape"}));
  ASSERT_TRUE(WaitUntil([&] { return MovieAt(ScreenEdge()).isEmpty(); }, kReactionTimeoutMs))
      << "the movie still fills the screen after Escape";
  ASSERT_TRUE(Expect({"Escape", "1/kewen/2.swf", true, true}));
  EXPECT_EQ(e2e::WindowRect(program.Window()), program.WindowRect());
  const QImage after = Grab(program.WindowRect());
  int differing = 0;
  for (int y = 0; y < before.height(); ++y)
    for (int x = 0; x < before.width(); ++x) {
      const QRgb a = before.pixel(x, y), b = after.pixel(x, y);
      differing += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 60;
    }
  EXPECT_EQ(differing, 0) << "the window does not look as it did before full screen";
  // The keys are the window's again.
  EXPECT_TRUE(KeyAndExpect({"Right", "1/kewen/3.swf", true, true}));
}

// The player's own menu entry does what F11 does, and its exit entry what
// Escape does.
TEST_F(KeysTest, PlayersFullScreenEntryFillsTheScreenAndItsExitEntryReturns) {
  ASSERT_TRUE(StartWith(CourseSettings("3", "3")));
  ASSERT_TRUE(ClickAndExpect({"kewenbtn", "1/kewen/1.swf", false, true}));
  ASSERT_TRUE(KeyAndExpect({"Right", "1/kewen/2.swf", true, true}));
  const QRect window = program.WindowRect();

  ASSERT_TRUE(ChooseFullScreenEntry(program.WindowRect().topLeft() + kMovieAreaCorner));
  ASSERT_TRUE(WaitUntil([&] { return MovieAt(ScreenEdge()) == "1/kewen/2.swf"; }, kReactionTimeoutMs))
      << "the menu's full-screen entry did not fill the screen";
  EXPECT_TRUE(WaitUntil([&] { return Letterboxed("1/kewen/2.swf"); }, kReactionTimeoutMs))
      << "the movie does not keep its shape with black bars";
  ASSERT_TRUE(Xdotool({"key", "Right"}));
  EXPECT_TRUE(WaitUntil([&] { return MovieAt(ScreenEdge()) == "1/kewen/3.swf"; }, kMovieTimeoutMs));

  ASSERT_TRUE(ChooseFullScreenEntry(ScreenRect().topLeft() + QPoint(60, 40)));
  ASSERT_TRUE(WaitUntil([&] { return MovieAt(ScreenEdge()).isEmpty(); }, kReactionTimeoutMs))
      << "the menu's exit entry did not return to the window";
  ASSERT_TRUE(Expect({"the menu's exit entry", "1/kewen/3.swf", true, true}));
  EXPECT_EQ(e2e::WindowRect(program.Window()), window);
  EXPECT_TRUE(KeyAndExpect({"Left", "1/kewen/2.swf", true, true}));
}

}  // namespace
}  // namespace orvanta::e2e
