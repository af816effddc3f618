/*
 * Checks how BitBlt combines, converts and clips pixels, and what GetPixel answers at the edges.
 * Three tables of cases run on 1 x 1 surfaces: colour to colour, colour to monochrome and
 * monochrome to colour. Each case fills a source and a destination, sets the context colours that
 * matter, blits once and reads the pixel back. The remaining tests use surfaces a few pixels wide,
 * where position counts: clipping, overlap and refused calls.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/gdi/gdi.h"
#include "tests/support/test_surface.h"

namespace orvanta {

using namespace gdi;

namespace {

// One raster operation on one pixel. The operations work bit by bit, so the order of the colour
// channels does not affect the expected value.
struct RopCase {
  DWORD rop;
  COLORREF source;
  COLORREF dest;
  COLORREF expected;
  // googletest prints the parameter of a failing case through this operator; without it the case
  // would show as raw bytes.
  friend std::ostream& operator<<(std::ostream& out, const RopCase& c) {
    return out << std::hex << "rop " << c.rop << " S " << c.source << " D " << c.dest;
  }
};

class ColourRop : public ::testing::TestWithParam<RopCase> {};

TEST_P(ColourRop, CombinesPixelValuesBitwise) {
  const RopCase c = GetParam();
  TestSurface source(1, 1, c.source);
  TestSurface dest(1, 1, c.dest);
  ASSERT_TRUE(BitBlt(dest.dc(), 0, 0, 1, 1, source.dc(), 0, 0, c.rop));
  EXPECT_EQ(GetPixel(dest.dc(), 0, 0), c.expected);
}

// Worked by byte for 0x12 and 0x0F: AND gives 0x02, XOR gives 0x1D, and NOT of the source gives
// 0xED whatever the destination holds. Inverting black gives 0xFFFFFF, so the unused high byte
// must stay clear.
INSTANTIATE_TEST_SUITE_P(Table, ColourRop,
                         ::testing::Values(RopCase{SRCCOPY, 0x123456, 0x0F0F0F, 0x123456},
                                           RopCase{NOTSRCCOPY, 0x123456, 0x0F0F0F, 0xEDCBA9},
                                           RopCase{SRCAND, 0x123456, 0x0F0F0F, 0x020406},
                                           RopCase{SRCINVERT, 0x123456, 0x0F0F0F, 0x1D3B59},
                                           RopCase{NOTSRCCOPY, 0x000000, 0xABCDEF, 0xFFFFFF},
                                           RopCase{SRCINVERT, 0xFFFFFF, 0xC0C0C0, 0x3F3F3F}));

// Colour to monochrome: the source context's background colour, matched
// exactly, becomes white; every other colour black.
struct ToMonoCase {
  COLORREF pixel;
  COLORREF sourceBk;
  COLORREF expected;
  // Shows the pixel and the background colour in hexadecimal, the two values that decide the
  // outcome.
  friend std::ostream& operator<<(std::ostream& out, const ToMonoCase& c) {
    return out << std::hex << "pixel " << c.pixel << " bk " << c.sourceBk;
  }
};

class ColourToMono : public ::testing::TestWithParam<ToMonoCase> {};

TEST_P(ColourToMono, BackgroundColourBecomesWhite) {
  const ToMonoCase c = GetParam();
  TestSurface source(1, 1, c.pixel);
  TestSurface mask(1, 1, 0x000000, /*mono=*/true);
  // The colour belongs on the source context and must be set before the blit, which compares each
  // source pixel with it.
  SetBkColor(source.dc(), c.sourceBk);
  ASSERT_TRUE(BitBlt(mask.dc(), 0, 0, 1, 1, source.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(mask.dc(), 0, 0), c.expected);
}

// 0xFE0000 and 0xFF0001 are one step away from the background and already turn black. White turns
// black when it is not the background, and black turns white when it is: the match decides, not
// the brightness.
INSTANTIATE_TEST_SUITE_P(Table, ColourToMono,
                         ::testing::Values(ToMonoCase{0xFF0000, 0xFF0000, 0xFFFFFF},
                                           ToMonoCase{0xFE0000, 0xFF0000, 0x000000},
                                           ToMonoCase{0xFF0001, 0xFF0000, 0x000000},
                                           ToMonoCase{0xFFFFFF, 0xFF0000, 0x000000},
                                           ToMonoCase{0x000000, 0x000000, 0xFFFFFF}));

// Monochrome to colour: 1 takes the destination's background colour, 0 its
// text colour; the raster code then applies to those colours.
struct FromMonoCase {
  COLORREF bit;  // 0xFFFFFF or 0
  DWORD rop;
  COLORREF dest;
  COLORREF expected;
  friend std::ostream& operator<<(std::ostream& out, const FromMonoCase& c) {
    return out << std::hex << "bit " << (c.bit & 1) << " rop " << c.rop << " D " << c.dest;
  }
};

class MonoToColour : public ::testing::TestWithParam<FromMonoCase> {};

// The two destination colours are pure green and pure red, so the result shows which of them the
// bit selected.
TEST_P(MonoToColour, BitsTakeDestinationColours) {
  const FromMonoCase c = GetParam();
  TestSurface mask(1, 1, c.bit, /*mono=*/true);
  TestSurface dest(1, 1, c.dest);
  SetBkColor(dest.dc(), 0x00FF00);
  SetTextColor(dest.dc(), 0x0000FF);
  SetBkColor(mask.dc(), 0x123456);  // the source's colours play no part
  SetTextColor(mask.dc(), 0x654321);
  ASSERT_TRUE(BitBlt(dest.dc(), 0, 0, 1, 1, mask.dc(), 0, 0, c.rop));
  EXPECT_EQ(GetPixel(dest.dc(), 0, 0), c.expected);
}

// The bit picks a colour first, then the operation runs. Bit 1 with SRCAND is 0x00FF00 & 0x333333
// = 0x003300; bit 0 with SRCINVERT is 0x0000FF ^ 0x333333 = 0x3333CC; bit 1 with NOTSRCCOPY is the
// inverse of 0x00FF00, 0xFF00FF.
INSTANTIATE_TEST_SUITE_P(Table, MonoToColour,
                         ::testing::Values(FromMonoCase{0xFFFFFF, SRCCOPY, 0x111111, 0x00FF00},
                                           FromMonoCase{0x000000, SRCCOPY, 0x111111, 0x0000FF},
                                           FromMonoCase{0xFFFFFF, SRCAND, 0x333333, 0x003300},
                                           FromMonoCase{0x000000, SRCINVERT, 0x333333, 0x3333CC},
                                           FromMonoCase{0xFFFFFF, NOTSRCCOPY, 0x111111, 0xFF00FF}));

// Surface a holds the bits 1 0, so its inverse 0 1 is what b must read afterwards.
TEST(MonoToMono, BitsCombineDirectly) {
  TestSurface a(2, 1, 0x000000, true);
  TestSurface b(2, 1, 0x000000, true);
  SetPixel(a.dc(), 0, 0, 0xFFFFFF);
  SetPixel(b.dc(), 1, 0, 0xFFFFFF);
  ASSERT_TRUE(BitBlt(b.dc(), 0, 0, 2, 1, a.dc(), 0, 0, NOTSRCCOPY));
  EXPECT_EQ(GetPixel(b.dc(), 0, 0), 0x000000u);
  EXPECT_EQ(GetPixel(b.dc(), 1, 0), 0xFFFFFFu);
}

TEST(GetPixel, OutsideTheSurfaceIsInvalid) {
  TestSurface s(3, 2, 0x123456);
  // Width 3 and height 2 are themselves outside, as coordinates run from 0 to 2 and 0 to 1. The
  // first pair names its type so that the plain braces after it can convert.
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {3, 2}, {-100000, 100000}}) {
    EXPECT_EQ(GetPixel(s.dc(), x, y), CLR_INVALID) << x << "," << y;
  }
  // The last pixel inside, to show that the limit is not one too tight.
  EXPECT_EQ(GetPixel(s.dc(), 2, 1), 0x123456u);
  EXPECT_EQ(GetPixel(nullptr, 0, 0), CLR_INVALID);
}

TEST(BitBlt, ClipsToBothSurfacesAndLeavesTheRest) {
  TestSurface source(2, 2, 0xAAAAAA);
  TestSurface dest(4, 3, 0x111111);
  // Source rectangle runs off the source's right edge; destination off the top.
  ASSERT_TRUE(BitBlt(dest.dc(), 1, -1, 3, 3, source.dc(), 0, 0, SRCCOPY));
  // Source row 0 would land on row -1 and is dropped, so source row 1 lands on row 0. The source
  // has two columns, which fill x = 1 and 2; x = 3 has no source pixel and keeps its old colour.
  EXPECT_EQ(dest.Letters({{0xAAAAAA, 'A'}, {0x111111, '.'}}), (std::vector<std::string>{".AA.", "....", "...."}));
  // Entirely outside: nothing happens, and it is not an error.
  EXPECT_TRUE(BitBlt(dest.dc(), 10, 10, 2, 2, source.dc(), 0, 0, SRCCOPY));
  // The source offset lies close to the largest int, far beyond a source 2 pixels wide.
  EXPECT_TRUE(BitBlt(dest.dc(), 0, 0, 2, 2, source.dc(), 0x7FFFFFF0, 0, SRCCOPY));
  // Still the two pixels of the first blit, so neither call outside the surfaces drew anything.
  EXPECT_EQ(dest.Count(0xAAAAAA), 2);
}

TEST(BitBlt, OverlappingCopyWithinOneSurfaceReadsTheOriginal) {
  TestSurface s(4, 1, 0x000000);
  for (int x = 0; x < 4; ++x) SetPixel(s.dc(), x, 0, COLORREF(x + 1));
  ASSERT_TRUE(BitBlt(s.dc(), 1, 0, 3, 1, s.dc(), 0, 0, SRCCOPY));
  // The pixels 1 2 3 4 become 1 1 2 3. Copying in place from left to right would read pixels
  // already overwritten and smear the first one into "aaaa".
  EXPECT_EQ(s.Letters({{1, 'a'}, {2, 'b'}, {3, 'c'}, {4, 'd'}}), std::vector<std::string>{"aabc"});
}

TEST(BitBlt, FailsWithoutContextsOrWithUnknownCode) {
  TestSurface s(1, 1, 0);
  EXPECT_FALSE(BitBlt(nullptr, 0, 0, 1, 1, s.dc(), 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(s.dc(), 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
  // A raster code outside the supported set is refused, unlike a blit clipped to nothing, which
  // succeeds.
  EXPECT_FALSE(BitBlt(s.dc(), 0, 0, 1, 1, s.dc(), 0, 0, 0x00EE0086 /* SRCPAINT */));
}

}  // namespace

}  // namespace orvanta
