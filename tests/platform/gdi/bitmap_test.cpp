/*
 * Checks the life of bitmaps and memory contexts: how they are created, described, selected, read
 * and freed, and how a brush fills a rectangle. Most tests follow one order: create, select while
 * keeping the previous bitmap, check, select the previous one back, then delete. The order matters
 * because a bitmap still selected into a context cannot be deleted.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/gdi/gdi.h"
#include "tests/support/test_surface.h"

namespace orvanta {

using namespace gdi;

namespace {

// GetObject returns the number of bytes it wrote, so a full-size answer means that each field of
// the structure was filled.
BITMAP Describe(HBITMAP bitmap) {
  BITMAP bm;
  EXPECT_EQ(GetObject(bitmap, sizeof bm, &bm), int(sizeof bm));
  return bm;
}

TEST(Bitmaps, CompatibleWithAFreshMemoryContextIsMonochrome) {
  // A new memory context starts with a monochrome bitmap, and "compatible" follows whatever is
  // selected. Once the 32-bit bitmap is in, the same call yields 32 bits.
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP mono = CreateCompatibleBitmap(dc, 4, 4);
  HBITMAP colour = CreateCompatibleBitmap(nullptr, 4, 4);
  EXPECT_EQ(Describe(mono).bmBitsPixel, 1);
  EXPECT_EQ(Describe(colour).bmBitsPixel, 32);
  HBITMAP old = SelectObject(dc, colour);
  HBITMAP again = CreateCompatibleBitmap(dc, 2, 2);
  EXPECT_EQ(Describe(again).bmBitsPixel, 32);
  SelectObject(dc, old);
  for (HBITMAP b : {mono, colour, again}) EXPECT_TRUE(DeleteObject(b));
  DeleteDC(dc);
}

TEST(Bitmaps, NewMemoryContextHasWhiteBackgroundAndBlackText) {
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(GetBkColor(dc), 0xFFFFFFu);
  EXPECT_EQ(GetTextColor(dc), 0x000000u);
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  // SetBkColor returns the previous colour, here still the white default.
  EXPECT_EQ(SetBkColor(dc, 0x12345678), 0xFFFFFFu);
  EXPECT_EQ(GetBkColor(dc), 0x345678u);  // the high byte is not a colour
  DeleteDC(dc);
}

TEST(Bitmaps, PixelsFromBuffersInWindowsLayout) {
  // Buffer words hold red in the high colour byte, while a COLORREF holds it in the low one.
  // 0x00FF0000 therefore reads back as RGB(0xFF, 0, 0).
  const std::uint32_t colour[] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00123456};  // 0x00RRGGBB
  HBITMAP picture = CreateBitmap(2, 2, 1, 32, colour);
  // 3 x 2 monochrome, rows padded to 16 bits: 101 / 010.
  const std::uint8_t bits[] = {0b10100000, 0, 0b01000000, 0};
  HBITMAP mask = CreateBitmap(3, 2, 1, 1, bits);
  HDC dc = CreateCompatibleDC(nullptr);

  HBITMAP old = SelectObject(dc, picture);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0xFF, 0, 0));
  EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 0xFF, 0));
  EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0, 0, 0xFF));
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0x12, 0x34, 0x56));
  const BITMAP bm = Describe(picture);
  ASSERT_NE(bm.bmBits, nullptr);
  // Index 3 is row 1, column 1 of a picture 2 wide. The mask drops the high byte, which is not
  // part of the colour.
  EXPECT_EQ(static_cast<const std::uint32_t*>(bm.bmBits)[3] & 0xFFFFFF, 0x123456u);

  SelectObject(dc, mask);
  const char* expected[] = {"101", "010"};
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(GetPixel(dc, x, y), expected[y][x] == '1' ? 0xFFFFFFu : 0u) << x << "," << y;
    }
  }
  SelectObject(dc, old);
  DeleteObject(picture);
  DeleteObject(mask);
  DeleteDC(dc);
}

TEST(Bitmaps, BadRequestsFailCleanly) {
  EXPECT_EQ(CreateBitmap(-1, 4, 1, 32, nullptr), nullptr);
  EXPECT_EQ(CreateBitmap(4, 4, 1, 24, nullptr), nullptr);
  EXPECT_EQ(CreateBitmap(4, 4, 2, 1, nullptr), nullptr);
  // That is 2^40 pixels, a product that would wrap to 0 in 32-bit arithmetic, so the size check
  // needs a wider type.
  EXPECT_EQ(CreateCompatibleBitmap(nullptr, 1 << 20, 1 << 20), nullptr);
  HBITMAP empty = CreateBitmap(0, 5, 1, 32, nullptr);  // Windows gives 1 x 1 monochrome
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(Describe(empty).bmWidth, 1);
  EXPECT_EQ(Describe(empty).bmBitsPixel, 1);
  DeleteObject(empty);
}

TEST(Bitmaps, SelectedObjectsAreNotFreedAndNotShared) {
  HDC a = CreateCompatibleDC(nullptr);
  HDC b = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 2, 2);
  HBITMAP oldA = SelectObject(a, bitmap);
  ASSERT_NE(oldA, nullptr);
  EXPECT_EQ(SelectObject(b, bitmap), nullptr);  // already held by a
  EXPECT_FALSE(DeleteObject(bitmap));
  // Selecting the old bitmap back releases this one, after which the same delete succeeds.
  SelectObject(a, oldA);
  EXPECT_TRUE(DeleteObject(bitmap));
  // The stock bitmap and system brushes are never freed.
  EXPECT_TRUE(DeleteObject(oldA));
  EXPECT_TRUE(DeleteObject(GetSysColorBrush(COLOR_BTNFACE)));
  DeleteDC(a);
  DeleteDC(b);
}

TEST(Bitmaps, DeletingAContextReleasesItsBitmap) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 2, 2);
  SelectObject(dc, bitmap);
  EXPECT_TRUE(DeleteDC(dc));
  // Succeeds because the context no longer holds the bitmap; while it was selected, deletion would
  // be refused.
  EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(Fill, FillRectCoversRightAndBottomExclusiveAndClips) {
  TestSurface s(4, 3, 0x000000);
  HBRUSH brush = CreateSolidBrush(0x00FF00);
  // Left 1 and right 3 cover columns 1 and 2. Bottom 9 is cut at the surface's last row, 2.
  const RECT r{1, 1, 3, 9};
  EXPECT_NE(FillRect(s.dc(), &r, brush), 0);
  EXPECT_EQ(s.Letters({{0x00FF00, 'G'}, {0, '.'}}), (std::vector<std::string>{"....", ".GG.", ".GG."}));
  DeleteObject(brush);
}

}  // namespace

}  // namespace orvanta
