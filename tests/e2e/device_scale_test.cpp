// The real program at scale factor 2 (a high-density screen) against scale
// factor 1: the windows twice as large, and the course dialog's OK caption
// drawn at the screen's resolution rather than its scale-1 pixels doubled.
// Runs on a private screen large enough for the doubled main window.
#include <gtest/gtest.h>

#include <QImage>
#include <QSet>
#include <algorithm>
#include <iterator>
#include <optional>

#include "tests/support/program_under_test.h"
#include "windows/layout/window_layout.h"

namespace orvanta::e2e {
namespace {

// The OK button's caption colour (its ForeColor, 65535) at rest.
constexpr QRgb kCaption = 0xFFFF00;
// A bare spot of the dialog's title strip, in the dialog's pixels, where the
// pointer rests so that no button shows its hover look.
constexpr QPoint kDialogRest(200, 12);
// The colour of the page around the course list, once the dialog is painted.
constexpr QRgb kPage = 0xFBFBFB;

struct Shot {
  QRect mainWindow;
  QRect dialog;
  QImage ok;  // the OK button's area on the screen
};

int CaptionPixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += (image.pixel(x, y) & 0xFFFFFF) == kCaption;
  }
  return count;
}

// Aligned 2 x 2 blocks with some caption colour whose four pixels are not all
// alike: a scale-1 picture doubled has none.
int MixedCaptionBlocks(const QImage& image) {
  int count = 0;
  for (int y = 0; y + 1 < image.height(); y += 2) {
    for (int x = 0; x + 1 < image.width(); x += 2) {
      const QRgb block[] = {image.pixel(x, y) & 0xFFFFFF, image.pixel(x + 1, y) & 0xFFFFFF,
                            image.pixel(x, y + 1) & 0xFFFFFF, image.pixel(x + 1, y + 1) & 0xFFFFFF};
      const bool caption = std::find(std::begin(block), std::end(block), kCaption) != std::end(block);
      const bool mixed = std::any_of(std::begin(block), std::end(block), [&](QRgb p) { return p != block[0]; });
      count += caption && mixed;
    }
  }
  return count;
}

// Pixels of `image` in a colour that `reference` does not have: colours
// blended by scaling a picture smoothly.
int NewColours(const QImage& image, const QImage& reference) {
  QSet<QRgb> known;
  for (int y = 0; y < reference.height(); ++y) {
    for (int x = 0; x < reference.width(); ++x) known.insert(reference.pixel(x, y) & 0xFFFFFF);
  }
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += !known.contains(image.pixel(x, y) & 0xFFFFFF);
  }
  return count;
}

// Starts the program at `scale`, opens the course dialog and takes what its
// OK button shows once the dialog stands still.
::testing::AssertionResult ShootAt(int scale, Shot* shot) {
  ProgramUnderTest program;
  program.SetScale(scale);
  program.WriteSettings(
      QStringLiteral("[study]\r\nkecheng=第一课\r\nwenjianjia=1\r\nkewen=3\r\ndanci=0\r\n"
                     "[setup]\r\nanzhuang=shi\r\n"));
  const auto failure = [&](const char* what) {
    return ::testing::AssertionFailure() << "at scale " << scale << ": " << what << "\n"
                                         << program.Error().toStdString();
  };
  if (!program.Start()) return failure("the main window did not come up");
  if (!program.WaitForMovie("head.swf", kFirstFrameTimeoutMs)) return failure("the intro movie did not play");
  shot->mainWindow = program.WindowRect();

  const WindowLayout dialog = LoadWindowLayout(ProgramUnderTest::BuiltProgramFolder() + "/assets/xzkc.layout", nullptr);
  if (!program.Click("kechengbtn")) return failure("xdotool could not click kechengbtn");
  std::optional<QRect> found;
  if (!WaitUntil([&] { return (found = program.WindowOfSize(dialog.size * scale)).has_value(); }, kReactionTimeoutMs))
    return failure("no course dialog of the expected size appeared");
  shot->dialog = *found;
  const QPoint rest = shot->dialog.topLeft() + kDialogRest * scale;
  if (!Xdotool({"mousemove", QString::number(rest.x()), QString::number(rest.y())}))
    return failure("xdotool could not move the pointer");

  const QRect ok(shot->dialog.topLeft() + dialog.Control("okbtn").geometry.topLeft() * scale,
                 dialog.Control("okbtn").geometry.size() * scale);
  const QPoint page = shot->dialog.topLeft() + QPoint(28, 300) * scale;
  // Painted, with the caption at rest, and the same twice in a row.
  const bool steady = WaitUntil(
      [&] {
        if ((ScreenPixel(page) & 0xFFFFFF) != kPage) return false;
        const QImage now = Grab(ok);
        const bool same = now == shot->ok && CaptionPixels(now) > 0;
        shot->ok = now;
        return same;
      },
      kReactionTimeoutMs, 300);
  if (!steady) return failure("the dialog's OK button did not come to rest with its caption shown");
  return ::testing::AssertionSuccess();
}

TEST(DeviceScale, AtScaleFactorTwoTheWindowsAreTwiceAsLargeAndCaptionsAreDrawnAtTheScreensResolution) {
  Shot one, two;
  ASSERT_TRUE(ShootAt(1, &one));
  ASSERT_TRUE(ShootAt(2, &two));
  EXPECT_EQ(two.mainWindow.size(), one.mainWindow.size() * 2);
  EXPECT_EQ(two.dialog.size(), one.dialog.size() * 2);
  EXPECT_EQ(two.ok.size(), one.ok.size() * 2);

  const int captionOne = CaptionPixels(one.ok), captionTwo = CaptionPixels(two.ok);
  EXPECT_GT(captionOne, 20) << "no caption at scale 1";
  // The same caption four times the area, give or take the finer strokes.
  EXPECT_GT(captionTwo, 2 * captionOne);
  EXPECT_LT(captionTwo, 6 * captionOne);
  // Sharp: the skin's pixels made blocks and the caption in its own colour,
  // nothing smoothed in between.
  EXPECT_EQ(NewColours(two.ok, one.ok), 0) << "colours blended by scaling";
  // Doubling makes no mixed aligned block; drawing at the screen's
  // resolution makes one wherever a stroke's edge falls inside a block.
  EXPECT_EQ(MixedCaptionBlocks(one.ok.scaled(one.ok.size() * 2)), 0) << "the check itself";
  EXPECT_GT(MixedCaptionBlocks(two.ok), 20) << "the caption at scale 2 looks like the scale-1 caption doubled";
}

}  // namespace
}  // namespace orvanta::e2e
