// The program as a client of a Wayland compositor (weston's desktop shell),
// where the compositor, not the program, decides where windows go and which
// lies on top. Windows are found by their pictures on the compositor's
// output; the pointer reaches them through it.
#include <gtest/gtest.h>

#include <QThread>

#include "tests/support/picture_search.h"
#include "tests/support/private_sound_server.h"
#include "tests/support/program_under_test.h"
#include "tests/support/wayland_compositor.h"

namespace orvanta::e2e {
namespace {

constexpr int kSteadyMs = 1500;
// A bare spot of the main window's bottom edge, where the pointer rests.
constexpr QPoint kRestingSpot(440, 590);
// Share of a window's bare background that must show for it to count as
// shown: all of it for the window on top, part of it for one beneath.
constexpr double kOnTop = 1.0;
constexpr double kPartlyShown = 0.5;

WindowLayout AssetLayout(const char* file) {
  return LoadWindowLayout(ProgramUnderTest::BuiltProgramFolder() + "/assets/" + file, nullptr);
}

class WaylandE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(compositor.ok()) << compositor.Error().toStdString();
    ASSERT_TRUE(program.ok()) << program.Error().toStdString();
    program.UseWayland(compositor);
  }

  ::testing::AssertionResult Start() {
    if (!program.Start()) return ::testing::AssertionFailure() << program.Error().toStdString();
    if (!program.WaitForMovie("head.swf", kFirstFrameTimeoutMs))
      return ::testing::AssertionFailure() << "no intro movie\n" << program.Error().toStdString();
    return ::testing::AssertionSuccess();
  }

  // Where the compositor shows a window with `picture`, in screen coordinates.
  std::optional<QRect> Shown(const WindowPicture& picture, double share) const {
    const auto found = FindWindow(Grab(compositor.Output()), picture, share);
    return found ? std::optional(found->translated(compositor.Output().topLeft())) : std::nullopt;
  }

  // Waits until a window with `picture` is on top of everything (nothing
  // covers any of its bare background) and lies over the main window.
  ::testing::AssertionResult WaitOnTopOfTheMainWindow(const WindowPicture& picture, QRect* rect) {
    if (WaitUntil(
            [&] {
              const auto found = Shown(picture, kOnTop);
              if (found) *rect = *found;
              return found && found->intersects(program.WindowRect());
            },
            kReactionTimeoutMs, 200))
      return ::testing::AssertionSuccess();
    const auto partly = Shown(picture, kPartlyShown);
    return ::testing::AssertionFailure() << (partly ? "the window is partly covered or lies off the main window"
                                                    : "the window is not shown")
                                         << "; the main window is at " << program.WindowRect().x() << ","
                                         << program.WindowRect().y() << "\n"
                                         << program.Error().toStdString();
  }

  ::testing::AssertionResult WaitGone(const WindowPicture& picture) {
    if (WaitUntil([&] { return !Shown(picture, kPartlyShown); }, kReactionTimeoutMs, 200))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the window is still shown";
  }

  // A user's click on `control` of a window at `window`: two small moves,
  // press and release, then the pointer rests on the main window's edge.
  bool ClickIn(const QRect& window, const WindowLayout& layout, const char* control) {
    const QPoint at = window.topLeft() + layout.Control(control).geometry.center();
    const QPoint rest = program.WindowRect().topLeft() + kRestingSpot;
    return Xdotool({"mousemove", QString::number(at.x() - 3), QString::number(at.y() - 1), "sleep", "0.05", "mousemove",
                    QString::number(at.x()), QString::number(at.y()), "sleep", "0.05", "click", "1", "sleep", "0.05",
                    "mousemove", QString::number(rest.x()), QString::number(rest.y())});
  }

  WaylandCompositor compositor;
  ProgramUnderTest program;
};

TEST_F(WaylandE2e, AFirstStartShowsThePromptAboveTheMainWindowAndLaterEnablesIt) {
  PrivateSoundServer sound;  // before the start: the program plays into it
  ASSERT_TRUE(sound.running());
  const WindowLayout promptLayout = AssetLayout("tishiform.layout");
  const WindowPicture prompt = BarePicture(promptLayout);
  ASSERT_TRUE(Start());  // no settings file
  QRect promptRect;
  ASSERT_TRUE(WaitOnTopOfTheMainWindow(prompt, &promptRect));

  // A click on the disabled main window neither runs a command nor brings
  // it over the prompt.
  ASSERT_TRUE(program.Click("quanwenbtn"));
  QThread::msleep(kSteadyMs);
  EXPECT_EQ(program.MovieShowing(), "head.swf");
  ASSERT_TRUE(WaitOnTopOfTheMainWindow(prompt, &promptRect));

  ASSERT_TRUE(ClickIn(promptRect, promptLayout, "yihoubtn"));
  EXPECT_TRUE(WaitGone(prompt));
  EXPECT_TRUE(program.SettingsBytes().isNull()) << "the check box was clear: nothing stored";

  // The main window answers again, with its cue and its movie.
  sound.startRecording();
  ASSERT_TRUE(program.Click("quanwenbtn"));
  EXPECT_TRUE(program.WaitForMovie("1/quanwen.swf")) << program.MovieShowing().toStdString();
  const QByteArray heard = sound.stopRecording();
  EXPECT_TRUE(ContainsSamples(heard, WavSamples(program.Folder().file("music/click.wav")))) << "the click cue";
}

TEST_F(WaylandE2e, TheCourseDialogOpensAboveTheMainWindow) {
  program.WriteSettings(QStringLiteral("[setup]\r\nanzhuang=shi\r\n"));
  const WindowLayout dialogLayout = AssetLayout("xzkc.layout");
  const WindowPicture dialog = BarePicture(dialogLayout);
  ASSERT_TRUE(Start());
  ASSERT_TRUE(program.Click("kechengbtn"));
  QRect dialogRect;
  ASSERT_TRUE(WaitOnTopOfTheMainWindow(dialog, &dialogRect));

  ASSERT_TRUE(ClickIn(dialogRect, dialogLayout, "cancelbtn"));
  EXPECT_TRUE(WaitGone(dialog));
  ASSERT_TRUE(program.Click("quanwenbtn"));
  EXPECT_TRUE(program.WaitForMovie("1/quanwen.swf")) << program.MovieShowing().toStdString();
}

}  // namespace
}  // namespace orvanta::e2e
