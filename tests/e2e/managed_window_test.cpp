// The main window under a window manager (openbox), as on a desktop: a click
// on its background is only a click, a drag moves it by the way the pointer
// went, the full-screen movie stays on top until F11 or Escape, and closing
// the window ends the program in every state, keeping the place shown.
#include <functional>

#include "tests/e2e/e2e_fixture.h"
#include "tests/support/window_manager.h"

namespace orvanta::e2e {
namespace {

// Bare background between the bottom buttons.
constexpr QPoint kBackground(440, 590);
// The middle of the previous-page button, hidden over the intro movie.
constexpr QPoint kHiddenPreviousButton(640, 589);
// The movie area within the window; the skin lies around it.
constexpr QRect kMovieArea(24, 24, 751, 551);
constexpr QSize kCourseDialogSize(400, 600);
constexpr QSize kPromptSize(400, 400);
constexpr int kExitTimeoutMs = 60000;

QString Number(int value) {
  return QString::number(value);
}

class UnderWindowManagerTest : public E2eTest {
 protected:
  void SetUp() override { ASSERT_TRUE(manager.ok()) << manager.Error().toStdString(); }

  // The pointer wanders over the screen with no button held, as a learner's
  // does after a click.
  static bool Wander() {
    return Xdotool({"mousemove", "100", "100", "sleep", "0.2", "mousemove", "900", "150", "sleep", "0.2", "mousemove",
                    "300", "700", "sleep", "0.2"});
  }

  // Whether the main window leaves `place` within a while.
  bool WindowLeaves(const QRect& place) const {
    return WaitUntil([&] { return e2e::WindowRect(program.Window()) != place; }, kSteadyMs);
  }

  QPoint OnScreen(const QPoint& inWindow) const { return program.WindowRect().topLeft() + inWindow; }

  // The movie that the screen shows at its left edge, at its middle and
  // where the main window's bare background lies: all one movie when the
  // movie fills the screen above the window.
  QString FullScreenMovie() const {
    const QRect screen = ScreenRect();
    const QString atEdge = MovieOfColour(ScreenPixel({screen.left() + 4, screen.center().y()}));
    const bool same = MovieOfColour(ScreenPixel(screen.center())) == atEdge &&
                      MovieOfColour(ScreenPixel(OnScreen(kBackground))) == atEdge;
    return same ? atEdge : QString();
  }

  // Waits until the movie fills the screen, and checks it stays so.
  ::testing::AssertionResult ExpectFullScreen(const char* after, const QString& movie) {
    if (!WaitUntil([&] { return FullScreenMovie() == movie; }, kMovieTimeoutMs))
      return ::testing::AssertionFailure() << "after " << after << " the screen does not show " << movie.toStdString()
                                           << " alone; the window shows " << Showing();
    QThread::msleep(kSteadyMs);
    if (FullScreenMovie() != movie)
      return ::testing::AssertionFailure()
             << "after " << after << " the full-screen movie gave way; the window shows " << Showing();
    return ::testing::AssertionSuccess();
  }

  // The program's window that covers the whole screen: the full-screen movie.
  std::optional<XWindow> FullScreenWindow() const {
    for (XWindow window : VisibleWindows(program.Pid(), QString()))
      if (window != program.Window() && e2e::WindowRect(window) == ScreenRect()) return window;
    return std::nullopt;
  }

  // Alt+F4 in `window`, which the window manager makes the active one first.
  static bool AltF4(XWindow window) {
    return Xdotool({"windowactivate", "--sync", QString::number(window), "sleep", "0.2", "key", "alt+F4"});
  }

  WindowManager manager;
};

TEST_F(UnderWindowManagerTest, PressesThatDoNotMoveThePointerLeaveTheWindowWhereItWas) {
  ASSERT_TRUE(StartWith(CourseSettings("3", "3")));
  const QRect place = program.WindowRect();
  const auto at = [&](const QPoint& inWindow) {
    const QPoint spot = OnScreen(inWindow);
    return QStringList{"mousemove", Number(spot.x()), Number(spot.y()), "sleep", "0.2"};
  };
  const struct {
    const char* press;
    QStringList xdotool;
  } presses[] = {
      {"a click on the background", at(kBackground) + QStringList{"click", "1"}},
      {"a click where the hidden previous-page button lies", at(kHiddenPreviousButton) + QStringList{"click", "1"}},
      {"the button held a second", at(kBackground) + QStringList{"mousedown", "1", "sleep", "1", "mouseup", "1"}},
      {"the pointer moved by less than the drag distance",
       at(kBackground) + QStringList{"mousedown", "1", "sleep", "0.2", "mousemove_relative", "--", "3", "-2", "sleep",
                                     "0.2", "mouseup", "1"}},
  };
  for (const auto& press : presses) {
    SCOPED_TRACE(press.press);
    ASSERT_TRUE(Xdotool(press.xdotool));
    ASSERT_TRUE(Wander());
    ASSERT_FALSE(WindowLeaves(place)) << "the window followed the pointer";
  }
  // The next click lands where it is aimed, and a drag moves the window by
  // the whole way the pointer went.
  ASSERT_TRUE(ClickAndExpect({"kewenbtn", "1/kewen/1.swf", false, true}));
  ASSERT_TRUE(program.Drag(kBackground, QPoint(-90, -60))) << program.Error().toStdString();
  EXPECT_TRUE(ClickAndExpect({"nextbtn", "1/kewen/2.swf", true, true}));
}

TEST_F(UnderWindowManagerTest, TheWindowStaysWhereItIsWhileThePromptIsUp) {
  ASSERT_TRUE(program.ok()) << program.Error().toStdString();
  ASSERT_TRUE(program.Start()) << program.Error().toStdString();  // no answer kept: the prompt opens
  ASSERT_TRUE(WaitUntil([&] { return program.WindowOfSize(kPromptSize).has_value(); }, kReactionTimeoutMs))
      << "the installation prompt did not open";
  const QRect place = program.WindowRect();

  ASSERT_TRUE(program.ClickAt(kBackground));
  ASSERT_TRUE(Wander());
  EXPECT_FALSE(WindowLeaves(place)) << "a click on the window while the prompt is up glued it to the pointer";
  EXPECT_FALSE(program.Drag(kBackground, QPoint(60, 40))) << "the window moved while the prompt is up";
}

TEST_F(UnderWindowManagerTest, FullScreenStaysAboveTheWindowThroughKeysGivenToItUntilEscape) {
  ASSERT_TRUE(StartWith(CourseSettings("3", "3") + "[lastplace]\r\n1=kewen 2\r\n"));
  ASSERT_TRUE(program.PressKeys(program.Window(), {"F11"}));
  ASSERT_TRUE(ExpectFullScreen("F11", "head.swf"));

  // Each key reaches the main window, as when the learner goes back to it
  // through the window manager: Enter takes the continue offer (a mode
  // command with its cue), then page turns and a restart.
  const std::pair<const char*, const char*> steps[] = {
      {"Return", "1/kewen/2.swf"}, {"Right", "1/kewen/3.swf"}, {"Left", "1/kewen/2.swf"}, {"Home", "1/kewen/2.swf"}};
  for (const auto& [key, movie] : steps) {
    ASSERT_TRUE(program.PressKeys(program.Window(), {key}));
    ASSERT_TRUE(ExpectFullScreen(key, movie));
  }

  ASSERT_TRUE(program.PressKeys(program.Window(), {"Escape"}));
  ASSERT_TRUE(Expect({"Escape", "1/kewen/2.swf", true, true}));
  EXPECT_FALSE(FullScreenWindow().has_value()) << "the movie still fills the screen";
  EXPECT_EQ(e2e::WindowRect(program.Window()), program.WindowRect());
}

// Full screen and back leaves the window as it was: its skin around the
// movie area, the movie in its place, and no second window, after one round
// and after ten quick ones with a page turn in each.
TEST_F(UnderWindowManagerTest, AfterFullScreenTheWindowKeepsItsSkinAndIsTheOnlyWindow) {
  const struct {
    const char* rounds;
    int count;
    int pauseMs;
  } cases[] = {{"one round", 1, kSteadyMs}, {"ten quick rounds", 10, 150}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.rounds);
    ASSERT_TRUE(StartWith(CourseSettings("3", "3")));
    ASSERT_TRUE(ClickAndExpect({"kewenbtn", "1/kewen/1.swf", false, true}));
    ASSERT_TRUE(KeyAndExpect({"Right", "1/kewen/2.swf", true, true}));
    const QImage before = Grab(program.WindowRect());
    const QString pause = QString::number(each.pauseMs / 1000.0);
    for (int round = 0; round < each.count; ++round) {
      // The rounds turn forward and back, so that an even number ends where
      // they began.
      const char* turn = each.count > 1 && round % 2 ? "Left" : "Right";
      ASSERT_TRUE(program.PressKeys(program.Window(), {"F11"}));
      ASSERT_TRUE(Xdotool({"sleep", pause, "key", turn, "sleep", pause, "key", "Escape", "sleep", pause}));
    }
    const char* page = each.count % 2 ? "1/kewen/3.swf" : "1/kewen/2.swf";
    ASSERT_TRUE(Expect({"the rounds", page, true, true}));
    EXPECT_EQ(VisibleWindows(program.Pid(), QString()).size(), 1) << "the movie became a window of its own";
    EXPECT_EQ(e2e::WindowRect(program.Window()), program.WindowRect());
    const QImage after = Grab(program.WindowRect());
    ASSERT_EQ(after.size(), before.size());
    int differing = 0;
    for (int y = 0; y < before.height(); ++y)
      for (int x = 0; x < before.width(); ++x) {
        if (kMovieArea.contains(x, y)) continue;
        const QRgb a = before.pixel(x, y), b = after.pixel(x, y);
        differing += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 60;
      }
    EXPECT_EQ(differing, 0) << "the window's skin around the movie area is not as it was";
    // The movie is back in its area, not over the whole window.
    EXPECT_EQ(MovieOfColour(ScreenPixel(OnScreen(kBackground))), QString()) << "the movie covers the bottom bar";
    ASSERT_TRUE(AltF4(program.Window()));
    ASSERT_TRUE(program.WaitForExit(kExitTimeoutMs)) << "the program runs on";
  }
}

// Every way of closing, in every state: the program ends and keeps the place
// shown (the prompt comes up before any place is shown).
TEST_F(UnderWindowManagerTest, ClosingTheWindowEndsTheProgramInEveryState) {
  ASSERT_TRUE(program.ok()) << program.Error().toStdString();
  const QString courseAnswered = CourseSettings("3", "3");
  const QString promptNotAnswered = QString(courseAnswered).remove("[setup]\r\nanzhuang=shi\r\n");
  const auto onPageTwo = [&]() -> bool {
    return ClickAndExpect({"kewenbtn", "1/kewen/1.swf", false, true}) &&
           KeyAndExpect({"Right", "1/kewen/2.swf", true, true});
  };
  const auto inFullScreen = [&]() -> bool {
    return onPageTwo() && program.PressKeys(program.Window(), {"F11"}) && ExpectFullScreen("F11", "1/kewen/2.swf");
  };
  const auto fullScreenWindow = [&] { return FullScreenWindow().value_or(0); };
  const auto mainWindow = [&] { return program.Window(); };
  const struct {
    const char* state;
    QString settings;
    std::function<bool()> reach;
    std::function<XWindow()> closed;
    const char* placeKept;
  } closings[] = {
      {"full screen, Alt+F4 in the main window", courseAnswered, inFullScreen, mainWindow, "1=kewen 2"},
      {"full screen, Alt+F4 in the full-screen movie", courseAnswered, inFullScreen, fullScreenWindow, "1=kewen 2"},
      {"course dialog open", courseAnswered,
       [&] {
         return onPageTwo() && program.Click("kechengbtn") &&
                WaitUntil([&] { return program.WindowOfSize(kCourseDialogSize).has_value(); }, kReactionTimeoutMs);
       },
       mainWindow, "1=kewen 2"},
      {"installation prompt up", promptNotAnswered,
       [&] { return WaitUntil([&] { return program.WindowOfSize(kPromptSize).has_value(); }, kReactionTimeoutMs); },
       mainWindow, nullptr},
  };
  for (const auto& closing : closings) {
    SCOPED_TRACE(closing.state);
    ASSERT_TRUE(StartWith(closing.settings));
    ASSERT_TRUE(closing.reach()) << "the state was not reached; the window shows " << Showing();
    const XWindow closed = closing.closed();
    ASSERT_NE(closed, 0u) << "no window to close";
    ASSERT_TRUE(AltF4(closed));
    ASSERT_TRUE(program.WaitForExit(kExitTimeoutMs)) << "the program runs on";
    EXPECT_EQ(program.ExitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.ExitCode(), 0);
    if (closing.placeKept) {
      EXPECT_TRUE(program.SettingsBytes().contains(QByteArray("[lastplace]\r\n") + closing.placeKept + "\r\n"))
          << program.SettingsBytes().toStdString();
    }
  }
}

}  // namespace
}  // namespace orvanta::e2e
