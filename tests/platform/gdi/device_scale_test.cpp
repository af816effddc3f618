// Bitmaps with a device scale: every primitive draws the scale-1 picture with
// each pixel made a block, except text, which is drawn at the device
// resolution while its metrics stay those of scale 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/gdi/gdi.h"

namespace orvanta::gdi {
namespace {

constexpr COLORREF kWhite = 0xFFFFFF, kBlack = 0x000000;

// A true-colour memory surface of `width` x `height` pixels at `scale`,
// white to begin with.
class Canvas {
 public:
  Canvas(int width, int height, int scale)
      : dc_(CreateCompatibleDC(nullptr)), bitmap_(CreateScaledBitmap(nullptr, width, height, scale)) {
    kept_ = SelectObject(dc_, bitmap_);
    const RECT all{0, 0, width, height};
    HBRUSH white = CreateSolidBrush(kWhite);
    FillRect(dc_, &all, white);
    DeleteObject(white);
  }
  ~Canvas() {
    SelectObject(dc_, kept_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC dc() const { return dc_; }
  BITMAP Description() const {
    BITMAP bm;
    GetObject(bitmap_, sizeof bm, &bm);
    return bm;
  }
  // The device pixels, 0x00RRGGBB, rows top to bottom.
  std::vector<std::uint32_t> Device() const {
    const BITMAP bm = Description();
    const auto* bits = static_cast<const std::uint32_t*>(bm.bmBits);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < bm.bmHeight; ++y) {
      for (int x = 0; x < bm.bmWidth; ++x) pixels.push_back(bits[y * bm.bmWidthBytes / 4 + x] & 0xFFFFFF);
    }
    return pixels;
  }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HBITMAP kept_ = nullptr;
};

// Each pixel of a width-wide picture made a scale x scale block.
std::vector<std::uint32_t> Blown(const std::vector<std::uint32_t>& pixels, int width, int scale) {
  const int height = int(pixels.size()) / width;
  std::vector<std::uint32_t> blown;
  for (int y = 0; y < height * scale; ++y) {
    for (int x = 0; x < width * scale; ++x) blown.push_back(pixels[std::size_t(y / scale * width + x / scale)]);
  }
  return blown;
}

void Fill(HDC dc, const RECT& rect, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

// A 4 x 3 picture of twelve colours at scale 1.
HBITMAP Picture() {
  std::uint32_t bits[12];
  for (std::uint32_t i = 0; i < 12; ++i) bits[i] = 0x102030u * (i + 1);
  return CreateBitmap(4, 3, 1, 32, bits);
}

// Blits `bitmap` onto `dc` at (x, y) through a memory context.
void BlitFrom(HDC dc, HBITMAP bitmap, int x, int y, int width, int height, DWORD rop) {
  HDC source = CreateCompatibleDC(dc);
  HBITMAP kept = SelectObject(source, bitmap);
  BitBlt(dc, x, y, width, height, source, 0, 0, rop);
  SelectObject(source, kept);
  DeleteDC(source);
}

constexpr int kWidth = 16, kHeight = 12;

struct Primitive {
  const char* name;
  std::function<void(HDC)> draw;
};

const Primitive kPrimitives[] = {
    {"FillRect with far-off edges",
     [](HDC dc) {
       Fill(dc, {INT32_MIN, 3, INT32_MAX, 5}, 0x3366CC);
       Fill(dc, {INT32_MAX - 1, INT32_MIN, INT32_MAX, INT32_MAX}, 0xCC6633);  // wholly off
     }},
    {"FillRect, partly off the surface",
     [](HDC dc) {
       Fill(dc, {-3, 5, 7, 40}, 0x3366CC);
     }},
    {"SetPixel",
     [](HDC dc) {
       SetPixel(dc, 15, 11, 0x0000FF);
       SetPixel(dc, 3, 4, 0x00FF00);
     }},
    {"DrawEdge raised with the middle",
     [](HDC dc) {
       RECT r{1, 1, 14, 10};
       DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_MIDDLE);
     }},
    {"DrawEdge framed and adjusted, then sunken soft",
     [](HDC dc) {
       RECT r{0, 0, kWidth, kHeight};
       DrawEdge(dc, &r, BDR_OUTER, BF_RECT | BF_ADJUST | BF_MONO);
       DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_SOFT);
     }},
    {"DrawFocusRect on a face",
     [](HDC dc) {
       Fill(dc, {0, 0, kWidth, kHeight}, 0xC0C0C0);
       const RECT r{2, 2, 13, 9};
       DrawFocusRect(dc, &r);
     }},
    {"BitBlt of a picture of scale 1",
     [](HDC dc) {
       HBITMAP picture = Picture();
       BlitFrom(dc, picture, 3, 2, 4, 3, SRCCOPY);
       BlitFrom(dc, picture, 14, 10, 4, 3, SRCINVERT);  // clipped at the corner
       DeleteObject(picture);
     }},
    {"BitBlt within the surface, overlapping",
     [](HDC dc) {
       HBITMAP picture = Picture();
       BlitFrom(dc, picture, 0, 0, 4, 3, SRCCOPY);
       BitBlt(dc, 1, 1, 4, 3, dc, 0, 0, SRCCOPY);
       DeleteObject(picture);
     }},
    {"a see-through colour through monochrome masks",
     [](HDC dc) {
       // The mask is made at scale 1, the copies compatible with the surface.
       HBITMAP picture = Picture();
       BlitFrom(dc, picture, 2, 2, 4, 3, SRCCOPY);
       HDC mask = CreateCompatibleDC(dc);
       HBITMAP maskBits = CreateBitmap(4, 3, 1, 1, nullptr);
       HBITMAP keptMask = SelectObject(mask, maskBits);
       SetBkColor(dc, GetPixel(dc, 3, 2));
       BitBlt(mask, 0, 0, 4, 3, dc, 2, 2, SRCCOPY);
       SetBkColor(dc, kWhite);
       HDC copy = CreateCompatibleDC(dc);
       HBITMAP copyBits = CreateCompatibleBitmap(dc, 4, 3);
       HBITMAP keptCopy = SelectObject(copy, copyBits);
       BitBlt(copy, 0, 0, 4, 3, dc, 2, 2, SRCCOPY);
       BitBlt(copy, 0, 0, 4, 3, mask, 0, 0, SRCAND);
       BitBlt(dc, 9, 6, 4, 3, copy, 0, 0, SRCCOPY);
       SelectObject(copy, keptCopy);
       SelectObject(mask, keptMask);
       DeleteObject(copyBits);
       DeleteObject(maskBits);
       DeleteDC(copy);
       DeleteDC(mask);
       DeleteObject(picture);
     }},
};

class EveryPrimitive : public ::testing::TestWithParam<int> {};

TEST_P(EveryPrimitive, DrawsTheScaleOnePictureWithEachPixelABlock) {
  const int scale = GetParam();
  for (const Primitive& primitive : kPrimitives) {
    Canvas one(kWidth, kHeight, 1), scaled(kWidth, kHeight, scale);
    primitive.draw(one.dc());
    primitive.draw(scaled.dc());
    EXPECT_EQ(scaled.Device(), Blown(one.Device(), kWidth, scale)) << primitive.name;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        ASSERT_EQ(GetPixel(scaled.dc(), x, y), GetPixel(one.dc(), x, y)) << primitive.name << " at " << x << "," << y;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, EveryPrimitive, ::testing::Values(2, 3));

TEST(DeviceScale, BitmapsDescribeTheirDevicePixelsAndAnswerInLogicalOnes) {
  Canvas canvas(5, 3, 2);
  const BITMAP bm = canvas.Description();
  EXPECT_EQ(bm.bmWidth, 10);
  EXPECT_EQ(bm.bmHeight, 6);
  EXPECT_EQ(bm.bmWidthBytes, 40);
  EXPECT_EQ(GetDeviceScale(canvas.dc()), 2);
  EXPECT_EQ(GetPixel(canvas.dc(), 4, 2), kWhite);
  EXPECT_EQ(GetPixel(canvas.dc(), 5, 2), CLR_INVALID) << "outside the logical surface";
  EXPECT_EQ(SetPixel(canvas.dc(), 2, 3, kBlack), CLR_INVALID);

  // A bitmap compatible with the surface has its scale; a plain one has 1.
  HDC other = CreateCompatibleDC(canvas.dc());
  HBITMAP compatible = CreateCompatibleBitmap(canvas.dc(), 3, 3);
  HBITMAP kept = SelectObject(other, compatible);
  EXPECT_EQ(GetDeviceScale(other), 2);
  HBITMAP plain = CreateBitmap(3, 3, 1, 32, nullptr);
  SelectObject(other, plain);
  EXPECT_EQ(GetDeviceScale(other), 1);
  SelectObject(other, kept);
  DeleteObject(plain);
  DeleteObject(compatible);
  DeleteDC(other);
}

TEST(DeviceScale, ScalesOutsideTheRangeAndSizesTooLargeAreRefused) {
  EXPECT_EQ(CreateScaledBitmap(nullptr, 4, 4, 0), nullptr);
  EXPECT_EQ(CreateScaledBitmap(nullptr, 4, 4, -2), nullptr);
  EXPECT_EQ(CreateScaledBitmap(nullptr, 4, 4, kMaxDeviceScale + 1), nullptr);
  // 2^27 pixels pass at scale 1 but not as 2^29 device pixels.
  EXPECT_EQ(CreateScaledBitmap(nullptr, 1 << 13, 1 << 14, 2), nullptr);
  EXPECT_EQ(CreateScaledBitmap(nullptr, 1 << 30, 1 << 30, 8), nullptr) << "no overflow";
  HBITMAP largest = CreateScaledBitmap(nullptr, 4, 4, kMaxDeviceScale);
  EXPECT_NE(largest, nullptr);
  DeleteObject(largest);
}

// ---- Text --------------------------------------------------------------------

LOGFONTA SongBold() {
  LOGFONTA font;
  font.lfHeight = -12;
  font.lfWeight = FW_BOLD;
  font.lfCharSet = GB2312_CHARSET;
  font.lfFaceName = "宋体";
  return font;
}

LOGFONTA SansCellHeight() {
  LOGFONTA font;
  font.lfHeight = 15;
  font.lfFaceName = "DejaVu Sans";
  return font;
}

// A canvas with a font selected, black text in transparent cells.
class TextCanvas : public Canvas {
 public:
  TextCanvas(int width, int height, int scale, const LOGFONTA& log) : Canvas(width, height, scale) {
    font_ = CreateFontIndirectA(&log);
    keptFont_ = SelectObject(dc(), font_);
    SetBkMode(dc(), TRANSPARENT);
  }
  ~TextCanvas() {
    SelectObject(dc(), keptFont_);
    DeleteObject(font_);
  }

 private:
  HFONT font_;
  HFONT keptFont_;
};

// The smallest rectangle around the pixels that are not white, in pixels of
// a canvas `width` pixels wide shrunk by `scale`.
RECT InkBox(const std::vector<std::uint32_t>& pixels, int width, int scale) {
  RECT box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    if (pixels[i] == kWhite) continue;
    const int x = int(i) % width / scale, y = int(i) / width / scale;
    box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
           std::max<LONG>(box.bottom, y + 1)};
  }
  return box;
}

// Aligned 2 x 2 blocks of device pixels whose four pixels are not all alike:
// drawing at scale 1 and doubling cannot make one.
int MixedBlocks(const std::vector<std::uint32_t>& pixels, int width) {
  int mixed = 0;
  const int height = int(pixels.size()) / width;
  for (int y = 0; y + 1 < height; y += 2) {
    for (int x = 0; x + 1 < width; x += 2) {
      const std::uint32_t p = pixels[std::size_t(y * width + x)];
      mixed += pixels[std::size_t(y * width + x + 1)] != p || pixels[std::size_t((y + 1) * width + x)] != p ||
               pixels[std::size_t((y + 1) * width + x + 1)] != p;
    }
  }
  return mixed;
}

TEST(DeviceScaleText, MetricsAreThoseOfScaleOne) {
  for (const LOGFONTA& log : {SongBold(), SansCellHeight()}) {
    TextCanvas one(8, 8, 1, log), two(8, 8, 2, log);
    TEXTMETRICA m1, m2;
    ASSERT_TRUE(GetTextMetricsA(one.dc(), &m1));
    ASSERT_TRUE(GetTextMetricsA(two.dc(), &m2));
    EXPECT_EQ(m1.tmHeight, m2.tmHeight) << log.lfFaceName;
    EXPECT_EQ(m1.tmAscent, m2.tmAscent) << log.lfFaceName;
    EXPECT_EQ(m1.tmAveCharWidth, m2.tmAveCharWidth) << log.lfFaceName;
    SIZE s1, s2;
    ASSERT_TRUE(GetTextExtentPoint32A(one.dc(), "确 定 &Open", &s1));
    ASSERT_TRUE(GetTextExtentPoint32A(two.dc(), "确 定 &Open", &s2));
    EXPECT_EQ(s1, s2) << log.lfFaceName;
  }
}

TEST(DeviceScaleText, IsDrawnAtTheDeviceResolutionWhereItStandsAtScaleOne) {
  constexpr int kW = 90, kH = 24;
  for (const LOGFONTA& log : {SongBold(), SansCellHeight()}) {
    TextCanvas one(kW, kH, 1, log), two(kW, kH, 2, log);
    for (const TextCanvas* canvas : {&one, &two}) {
      ASSERT_TRUE(DrawStateA(canvas->dc(), nullptr, "确 定 Ag", 0, 0, 4, 3, DST_TEXT));
    }
    const std::vector<std::uint32_t> oneInk = one.Device(), twoInk = two.Device();
    EXPECT_NE(twoInk, Blown(oneInk, kW, 2)) << log.lfFaceName << ": the scale-1 text doubled";
    EXPECT_GT(MixedBlocks(twoInk, 2 * kW), 20) << log.lfFaceName << ": hardly any edge finer than a pixel";
    // Only the text colour: the text is not antialiased at any scale.
    EXPECT_TRUE(std::all_of(twoInk.begin(), twoInk.end(), [](std::uint32_t p) { return p == kWhite || p == 0; }));
    // The same place, give or take a pixel of rounding in the larger font.
    const RECT box1 = InkBox(oneInk, kW, 1), box2 = InkBox(twoInk, 2 * kW, 2);
    EXPECT_LE(std::abs(box1.left - box2.left), 1) << log.lfFaceName;
    EXPECT_LE(std::abs(box1.top - box2.top), 1) << log.lfFaceName;
    EXPECT_LE(std::abs(box1.right - box2.right), 1) << log.lfFaceName;
    EXPECT_LE(std::abs(box1.bottom - box2.bottom), 1) << log.lfFaceName;
  }
}

TEST(DeviceScaleText, TheAccessKeyLineIsOneLogicalPixelUnderTheBaseline) {
  const LOGFONTA log = SansCellHeight();
  TextCanvas one(40, 20, 1, log), two(40, 20, 2, log);
  TEXTMETRICA metrics;
  ASSERT_TRUE(GetTextMetricsA(one.dc(), &metrics));
  SIZE o;
  ASSERT_TRUE(GetTextExtentPoint32A(one.dc(), "O", &o));
  for (const TextCanvas* canvas : {&one, &two}) {
    ASSERT_TRUE(DrawStateA(canvas->dc(), nullptr, "&Open", 2, 1, 0, 0, DST_PREFIXTEXT));
  }
  // Under the "O" but for its last pixel, on the row below the baseline.
  const int row = 1 + metrics.tmAscent + 1;
  const std::vector<std::uint32_t> device = two.Device();
  for (int x = 2; x < 2 + o.cx - 1; ++x) {
    EXPECT_EQ(GetPixel(one.dc(), x, row), kBlack) << x;
    // Both device rows of the logical row, both device columns.
    for (int dy : {0, 1}) {
      for (int dx : {0, 1}) EXPECT_EQ(device[std::size_t((2 * row + dy) * 80 + 2 * x + dx)], 0u) << x;
    }
  }
}

TEST(DeviceScaleText, TextFarOffTheSurfaceDrawsNothing) {
  TextCanvas two(20, 10, 2, SansCellHeight());
  for (const POINT at : {POINT{INT32_MAX - 8, 0}, POINT{0, INT32_MAX - 8}, POINT{INT32_MIN + 8, INT32_MIN + 8},
                         POINT{1 << 30, 1 << 30}}) {
    EXPECT_TRUE(DrawStateA(two.dc(), nullptr, "Far", at.x, at.y, 4, 4, DST_TEXT));
    EXPECT_TRUE(DrawStateA(two.dc(), nullptr, "Far", at.x, at.y, 4, 4, DST_TEXT | DSS_DISABLED));
  }
  const std::vector<std::uint32_t> device = two.Device();
  EXPECT_TRUE(std::all_of(device.begin(), device.end(), [](std::uint32_t p) { return p == kWhite; }));
}

TEST(DeviceScaleText, DisabledTextStaysInItsBox) {
  TextCanvas two(40, 20, 2, SansCellHeight());
  // A box far smaller than the text: the shadow inside it, the highlight one
  // pixel further down and right.
  ASSERT_TRUE(DrawStateA(two.dc(), nullptr, "Wide text", 3, 2, 10, 6, DST_TEXT | DSS_DISABLED));
  const RECT ink = InkBox(two.Device(), 80, 2);
  EXPECT_GE(ink.left, 3);
  EXPECT_GE(ink.top, 2);
  EXPECT_LE(ink.right, 3 + 10 + 1);
  EXPECT_LE(ink.bottom, 2 + 6 + 1);
  EXPECT_GT(MixedBlocks(two.Device(), 80), 0);
}

}  // namespace
}  // namespace orvanta::gdi
