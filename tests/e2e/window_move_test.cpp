// The main window moved by dragging its bare background, and the dialogs
// shown centred on it wherever it went.
#include "tests/e2e/e2e_fixture.h"

namespace orvanta::e2e {
namespace {

using WindowMoveTest = E2eTest;

// Bare background between the bottom buttons, and a spot of the movie area.
constexpr QPoint kBackground(440, 590);
constexpr QPoint kMovieSpot(400, 300);

TEST_F(WindowMoveTest, BackgroundDragMovesTheWindowAndItsCommandsStillWork) {
  ASSERT_TRUE(StartWith(CourseSettings("3", "3")));
  const QRect centred = program.WindowRect();

  ASSERT_TRUE(program.Drag(kBackground, QPoint(-90, -60))) << program.Error().toStdString();
  EXPECT_EQ(program.WindowRect(), centred.translated(-90, -60));
  EXPECT_TRUE(ClickAndExpect({"kewenbtn", "1/kewen/1.swf", false, true}));
  EXPECT_TRUE(ClickAndExpect({"nextbtn", "1/kewen/2.swf", true, true}));
}

TEST_F(WindowMoveTest, DragsOnControlsDoNotMoveTheWindow) {
  ASSERT_TRUE(StartWith(CourseSettings("3", "3")));
  const QRect centred = program.WindowRect();
  EXPECT_FALSE(program.Drag(kMovieSpot, QPoint(50, 40))) << "a drag on the movie moved the window";
  EXPECT_EQ(e2e::WindowRect(program.Window()), centred);
}

TEST_F(WindowMoveTest, CourseDialogOpensCentredOnTheMovedWindow) {
  ASSERT_TRUE(StartWith(CourseSettings("3", "3")));
  ASSERT_TRUE(program.Drag(kBackground, QPoint(70, 50))) << program.Error().toStdString();

  ASSERT_TRUE(program.Click("kechengbtn"));
  std::optional<QRect> dialog;
  ASSERT_TRUE(
      WaitUntil([&] { return (dialog = program.WindowOfSize(QSize(400, 600))).has_value(); }, kReactionTimeoutMs))
      << "the course dialog did not open";
  const QRect main = program.WindowRect();
  EXPECT_EQ(dialog->topLeft(), main.topLeft() + QPoint((main.width() - 400) / 2, 0));
}

}  // namespace
}  // namespace orvanta::e2e
