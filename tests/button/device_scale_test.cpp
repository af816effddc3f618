// The control on a surface of device scale 2: the same look as at scale 1
// with each pixel a 2 x 2 block, except the caption, which is drawn at the
// device resolution in the same place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "button/button_mode.h"
#include "button/button_surface.h"
#include "tests/button/button_fixture.h"

namespace orvanta::testing {
namespace {

TEST(DeviceScaleFor, WholeRatiosAsTheyAreOthersUpToTheNextWholeOne) {
  // A ratio a hair off a whole number counts as that number, so 2.0000001 gives 2 and not 3.
  // Otherwise a fraction goes up, as 1.25 to 2. The result stays within 1 and kMaxDeviceScale, and
  // NaN, zero and negative ratios give 1.
  const struct {
    double ratio;
    int scale;
  } cases[] = {{1.0, 1},
               {1.0000001, 1},
               {0.5, 1},
               {0.0, 1},
               {-2.0, 1},
               {std::numeric_limits<double>::quiet_NaN(), 1},
               {1.25, 2},
               {1.5, 2},
               {2.0, 2},
               {1.9999999, 2},
               {2.0000001, 2},
               {2.5, 3},
               {3.0, 3},
               {100.0, gdi::kMaxDeviceScale},
               {std::numeric_limits<double>::infinity(), gdi::kMaxDeviceScale}};
  for (const auto& c : cases) EXPECT_EQ(DeviceScaleFor(c.ratio), c.scale) << c.ratio;
}

TEST(ButtonSurfaceScale, ANewScaleClearsTheImageAndABadOneIsRefused) {
  ButtonSurface surface(10, 4);
  surface.SetBackColor(0x00FF00);
  ASSERT_TRUE(surface.SetDeviceScale(2));
  EXPECT_EQ(surface.DeviceScale(), 2);
  EXPECT_EQ(surface.ScaleWidth(), 10) << "the size stays in pixels";
  EXPECT_EQ(surface.Stride(), 20);
  // At scale 2 the 10 x 4 surface holds 20 x 8 device pixels, so index 159 is the last one. The
  // mask drops the top byte, which carries no colour.
  EXPECT_EQ(surface.Pixels()[20 * 8 - 1] & 0xFFFFFF, 0x00FF00u) << "the last device pixel holds the back colour";
  // A refused scale returns false and leaves the former one in force, as the check for 2 below
  // shows.
  EXPECT_FALSE(surface.SetDeviceScale(0));
  EXPECT_FALSE(surface.SetDeviceScale(gdi::kMaxDeviceScale + 1));
  EXPECT_EQ(surface.DeviceScale(), 2);
  surface.Resize(6, 3);
  EXPECT_EQ(surface.Stride(), 12) << "a resize keeps the scale";
}

// A control on a fake host as designers place one, its surface at `scale`.
struct ScaledButton {
  explicit ScaledButton(int scale) {
    host.Attach(button);
    button.InitProperties();
    UnsetModePictures(button);
    host.Surface().SetDeviceScale(scale);
    button.OnDeviceScaleChange();
  }
  // The surface's device pixels, 0x00RRGGBB, rows top to bottom.
  std::vector<std::uint32_t> Device() {
    const ButtonSurface& surface = host.Surface();
    const int scale = surface.DeviceScale();
    std::vector<std::uint32_t> pixels;
    // Walks device pixels, so both bounds are multiplied by the scale, while Stride() is already
    // in device pixels.
    for (int y = 0; y < surface.ScaleHeight() * scale; ++y) {
      for (int x = 0; x < surface.ScaleWidth() * scale; ++x) {
        pixels.push_back(surface.Pixels()[std::size_t(y * surface.Stride() + x)] & 0xFFFFFF);
      }
    }
    return pixels;
  }
  // Declared before the button, which takes a reference to it: the host is built first and
  // destroyed last.
  FakeButtonHost host;
  ButtonEx button{host};
};

// A 12 x 12 icon of many colours whose top row is the see-through blue.
PictureRef Icon() {
  std::vector<std::uint32_t> argb(144);
  // The product stays within 24 bits, as 143 * 0x10305 is 0x90AFCB, so it never spills into alpha
  // and each pixel below the top row gets a colour of its own.
  for (std::size_t i = 0; i < argb.size(); ++i) argb[i] = i < 12 ? 0xFF0000FF : 0xFF000000 | std::uint32_t(i * 0x10305);
  return MakePicture(PictureKind::Bitmap, 12, 12, std::move(argb));
}

// A 90 x 20 skin with a different colour in every column and row.
PictureRef Skin() {
  std::vector<std::uint32_t> argb(90 * 20);
  for (int y = 0; y < 20; ++y) {
    // Red is twice the column and green nine times the row, at most 178 and 171, so neither
    // overflows its byte: column 3, row 2 gives 0xFF061240. A shifted or dropped row or column
    // therefore shows up as a wrong colour.
    for (int x = 0; x < 90; ++x)
      argb[std::size_t(y * 90 + x)] = 0xFF000000 | std::uint32_t(x * 2 << 16 | y * 9 << 8 | 0x40);
  }
  return MakePicture(PictureKind::Bitmap, 90, 20, std::move(argb));
}

// One appearance to compare at both scales: `set` prepares the control, `mode` goes to Redraw
// afterwards, and `name` labels a failure.
struct Look {
  const char* name;
  std::function<void(ButtonEx&)> set;
  std::int32_t mode;
};

const Look kLooks[] = {
    {"classic, raised, focused, an icon with a see-through row",
     [](ButtonEx& b) {
       b.SetAppearance(1);
       b.SetPicture(Icon());
       b.OnGotFocus();
     },
     ModeUp},
    {"classic, pressed", [](ButtonEx& b) { b.SetAppearance(1); }, ModeDown},
    {"classic, disabled: an embossed caption",
     [](ButtonEx& b) {
       b.SetAppearance(1);
       b.SetEnabled(false);
     },
     ModeUp},
    {"skin, hovered, a highlighted icon",
     [](ButtonEx& b) {
       b.SetAppearance(2);
       b.SetSkinUp(Skin());
       b.SetPicture(Icon());
       b.SetHighlightPicture(true);
       b.SetForeColor(0x00FFFF);
     },
     ModeOver},
};

// The smallest rectangle of pixels in which `a` and `b` (width `width`)
// differ, grown by one pixel.
gdi::RECT DifferenceBox(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int width) {
  // Starts inside out, so two equal images leave left greater than right, which the caller takes
  // as "no caption drawn".
  gdi::RECT box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    const int x = int(i) % width, y = int(i) / width;
    // Right and bottom are exclusive: a lone difference at (5, 3) gives left 4, top 2, right 7,
    // bottom 5. The box may reach past the image, so use it for comparing positions, not for
    // indexing.
    box = {std::min(box.left, x - 1), std::min(box.top, y - 1), std::max(box.right, x + 2),
           std::max(box.bottom, y + 2)};
  }
  return box;
}

TEST(ButtonAtScaleTwo, EverythingButTheCaptionIsTheScaleOneLookDoubled) {
  for (const Look& look : kLooks) {
    // `bare` differs from `one` only in its empty caption, so comparing the two finds the caption
    // without knowing any text metrics.
    ScaledButton bare(1), one(1), two(2);
    for (ScaledButton* b : {&bare, &one, &two}) {
      look.set(b->button);
      b->button.SetCaption(b == &bare ? "" : "&Open 确定");
      b->button.Redraw(look.mode);
    }
    const int width = one.host.Surface().ScaleWidth(), height = one.host.Surface().ScaleHeight();
    ASSERT_EQ(two.host.Surface().ScaleWidth(), width) << look.name;
    ASSERT_EQ(two.host.Surface().ScaleHeight(), height) << look.name;
    const std::vector<std::uint32_t> atOne = one.Device(), atTwo = two.Device();
    // Where the caption lies at scale 1.
    const gdi::RECT caption = DifferenceBox(bare.Device(), atOne, width);
    ASSERT_LT(caption.left, caption.right) << look.name << ": no caption drawn";

    int mixedBlocks = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const bool inCaption = x >= caption.left && x < caption.right && y >= caption.top && y < caption.bottom;
        const std::uint32_t logical = atOne[std::size_t(y * width + x)];
        std::uint32_t block[4];
        // i / 2 picks the row and i % 2 the column within the block. With width 90, x 3, y 1 and i
        // 3, the index is 3 * 180 + 7 = 547.
        for (int i = 0; i < 4; ++i) block[i] = atTwo[std::size_t((2 * y + i / 2) * 2 * width + 2 * x + i % 2)];
        if (!inCaption) {
          for (std::uint32_t device : block) ASSERT_EQ(device, logical) << look.name << " at " << x << "," << y;
        }
        // Blocks outside the caption have just been proved uniform, so only caption blocks can
        // count here. A caption merely doubled from scale 1 would leave the count at zero.
        mixedBlocks += std::any_of(block, block + 4, [&](std::uint32_t p) { return p != block[0]; });
      }
    }
    EXPECT_GT(mixedBlocks, 20) << look.name << ": the caption is not drawn finer than a pixel";
  }
}

TEST(ButtonAtScaleTwo, ANewScaleRepaintsTheLookLastDrawnWithoutAnEvent) {
  ScaledButton drawnAtTwo(2), changed(1);
  for (ScaledButton* b : {&drawnAtTwo, &changed}) {
    b->button.SetAppearance(1);
    b->button.SetCaption("OK");
    b->button.Redraw(ModeOver);
  }
  changed.host.Clear();
  // No Redraw follows the new scale, so the control itself has to remember that ModeOver was drawn
  // last and paint it again.
  changed.host.Surface().SetDeviceScale(2);
  changed.button.OnDeviceScaleChange();
  EXPECT_EQ(changed.Device(), drawnAtTwo.Device());
  EXPECT_TRUE(changed.host.events.empty());
}

}  // namespace
}  // namespace orvanta::testing
