/*
 * Checks the raster operations by drawing tiny pictures written as rows of letters and reading the
 * destination back as letters. A palette turns letters into colours for painting the source, and a
 * legend turns the resulting colours back, with '.' for a pixel that still has the destination's
 * fill. The surfaces also count refreshes and can be made to fail, which covers the refresh flag
 * and error reporting. The highlight tests share one set of source, destination and scratch
 * surfaces whose context colours must be set before drawing.
 */
#include "button/raster_ops.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_surface.h"

using namespace orvanta;
using gdi::COLORREF;

namespace {

using Rows = std::vector<std::string>;

// A picture-box-like surface: its context's background and text colours are
// its back and fore colours; it counts its refreshes.
class Box : public RasterSurface {
 public:
  Box(int width, int height, COLORREF fill) : surface_(width, height, fill) {}
  // A broken box hands out no context, but its pixels stay in surface_, so Letters can still show
  // that nothing was drawn.
  gdi::HDC hDC() override { return broken_ ? nullptr : surface_.dc(); }
  void Refresh() override { ++refreshes; }
  void SetBackColor(std::uint32_t oleColour) override {
    gdi::SetBkColor(surface_.dc(), gdi::TranslateColor(oleColour));
    surface_.Fill(gdi::TranslateColor(oleColour));
  }
  void SetForeColor(COLORREF colour) { gdi::SetTextColor(surface_.dc(), colour); }
  void Break() { broken_ = true; }
  // Writes a picture given as letters, each letter a colour of `palette`.
  void Paint(const Rows& rows, const std::map<char, COLORREF>& palette) {
    for (int y = 0; y < int(rows.size()); ++y) {
      // at() throws for a letter missing from the palette, so a typing slip in a picture fails the
      // test instead of painting some default colour.
      for (int x = 0; x < int(rows[y].size()); ++x) gdi::SetPixel(surface_.dc(), x, y, palette.at(rows[y][x]));
    }
  }
  Rows Letters(const std::map<COLORREF, char>& legend) const { return surface_.Letters(legend); }

  int refreshes = 0;

 private:
  TestSurface surface_;
  bool broken_ = false;
};

// This colour is not in kPalette, so a '.' in a result means the pixel was left alone. COLORREF
// values are 0x00BBGGRR, which makes 0x0000AA a red.
constexpr COLORREF kDest = 0x101010;
const std::map<char, COLORREF> kPalette = {{'a', 0x0000AA}, {'b', 0x00BB00}, {'c', 0xCC0000}};
const std::map<COLORREF, char> kLegend = {{0x0000AA, 'a'}, {0x00BB00, 'b'}, {0xCC0000, 'c'}, {kDest, '.'}};

// Corner (0, 0) is 'a', pixel (1, 1) is 'b': the two conventions differ.
const Rows kPicture = {"abc", "cba", "aac"};

TEST(DrawTransparent, ColourFromSourceTakesPixelOneOne) {
  Box source(3, 3, 0);
  source.Paint(kPicture, kPalette);
  Box dest(3, 3, kDest);
  // Pixel (1, 1) is 'b', so each 'b' is skipped: "abc" becomes "a.c", "cba" becomes "c.a", and
  // "aac" is copied whole.
  DrawTransparent(dest.hDC(), source, {0, 0}, {0, 0}, 3, 3, kColourFromSource);
  EXPECT_EQ(dest.Letters(kLegend), (Rows{"a.c", "c.a", "aac"}));
}

TEST(BlitTransparent, ColourFromSourceTakesPixelZeroZero) {
  Box source(3, 3, 0);
  source.Paint(kPicture, kPalette);
  Box dest(3, 3, kDest);
  // Here the corner's 'a' is see-through, so the same picture gives ".bc", "cb." and "..c".
  EXPECT_TRUE(BlitTransparent(source, dest, kColourFromSource, 0, 0, 0, 0, 3, 3, false));
  EXPECT_EQ(dest.Letters(kLegend), (Rows{".bc", "cb.", "..c"}));
}

TEST(MakeMask, ColourFromSourceTakesPixelZeroZero) {
  Box source(3, 3, 0);
  source.Paint(kPicture, kPalette);
  Box mask(3, 3, kDest);
  gdi::SetBkColor(mask.hDC(), 0x0000AA);  // B, shown as 'a'
  mask.SetForeColor(0xCC0000);            // F, shown as 'c'
  // See-through pixels take the mask's background colour and the others its text colour: "abc" has
  // 'a' see-through and becomes "acc".
  EXPECT_TRUE(MakeMask(source, mask, kColourFromSource, 0, 0, 0, 0, 3, 3, false));
  EXPECT_EQ(mask.Letters(kLegend), (Rows{"acc", "cca", "aac"}));
}

struct ExplicitColourCase {
  const char* name;
  Rows picture;
  // Either a plain colour or an OLE system colour with the top bit set.
  std::uint32_t transparent;
  Rows expected;
};

class TransparentColour : public ::testing::TestWithParam<ExplicitColourCase> {};

// The same cases hold for both ways of drawing with a see-through colour.
TEST_P(TransparentColour, MatchesExactly) {
  const ExplicitColourCase& c = GetParam();
  // 'n' differs from 'a' by a single step in the blue byte, which shows that the match is exact
  // and has no tolerance.
  const std::map<char, COLORREF> palette = {{'a', 0xFF0000}, {'n', 0xFE0000}, {'f', 0xC0C0C0}};
  const std::map<COLORREF, char> legend = {{0xFF0000, 'a'}, {0xFE0000, 'n'}, {0xC0C0C0, 'f'}, {kDest, '.'}};
  Box source(3, 1, 0);
  source.Paint(c.picture, palette);
  // Each way of drawing gets a fresh destination, so pixels left by the first cannot hide a
  // mistake in the second.
  Box viaDc(3, 1, kDest);
  DrawTransparent(viaDc.hDC(), source, {0, 0}, {0, 0}, 3, 1, c.transparent);
  EXPECT_EQ(viaDc.Letters(legend), c.expected);
  Box viaSurface(3, 1, kDest);
  EXPECT_TRUE(BlitTransparent(source, viaSurface, c.transparent, 0, 0, 0, 0, 3, 1, false));
  EXPECT_EQ(viaSurface.Letters(legend), c.expected);
}

// The system colour case needs 0x8000000F, the button face, to resolve to 0xC0C0C0, the value of
// 'f'.
INSTANTIATE_TEST_SUITE_P(
    Table, TransparentColour,
    ::testing::Values(ExplicitColourCase{"one_step_away_is_drawn", {"ana"}, 0xFF0000, {".n."}},
                      ExplicitColourCase{"no_see_through_pixel_copies_all", {"nfn"}, 0xFF0000, {"nfn"}},
                      ExplicitColourCase{"all_see_through_changes_nothing", {"aaa"}, 0xFF0000, {"..."}},
                      ExplicitColourCase{"system_colour_is_resolved", {"fnf"}, 0x8000000F, {".n."}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrawTransparent, OffsetsPlaceTheRectangleAndTheCornerStaysAbsolute) {
  Box source(4, 4, 0x00BB00);  // all 'b', including (1, 1)
  source.Paint({"bbbb", "bbbb", "bbaa", "bbca"}, kPalette);
  Box dest(4, 3, kDest);
  // Source rectangle (2, 2)-(3, 3); see-through is still the colour at (1, 1).
  DrawTransparent(dest.hDC(), source, {1, 1}, {2, 2}, 2, 2, kColourFromSource);
  // The copied block is "aa" over "ca", placed one pixel in and one down. Taking the colour at the
  // rectangle's own corner, or at (1, 1) within it, would make 'a' see-through and leave only the
  // 'c'.
  EXPECT_EQ(dest.Letters(kLegend), (Rows{"....", ".aa.", ".ca."}));
}

TEST(RasterOps, SourceBackgroundColourIsRestored) {
  Box source(3, 3, 0);
  source.Paint(kPicture, kPalette);
  // An arbitrary colour that none of the operations is given, so finding it at the end means it
  // was put back.
  gdi::SetBkColor(source.hDC(), 0x123456);
  Box dest(3, 3, kDest);
  Box mask(3, 3, 0);
  DrawTransparent(dest.hDC(), source, {0, 0}, {0, 0}, 3, 3, 0x00BB00);
  MakeMask(source, mask, 0x00BB00, 0, 0, 0, 0, 3, 3, false);
  BlitTransparent(source, dest, 0x00BB00, 0, 0, 0, 0, 3, 3, false);
  // Checked once after all three calls, so a failure here does not tell which operation left the
  // colour changed.
  EXPECT_EQ(gdi::GetBkColor(source.hDC()), 0x123456u);
}

TEST(RasterOps, RefreshOnlyWhenAsked) {
  Box source(2, 2, 0x0000AA);
  Box dest(2, 2, kDest);
  BlitSurface(source, dest, gdi::SRCCOPY, 0, 0, 0, 0, 2, 2, false);
  MakeMask(source, dest, kColourFromSource, 0, 0, 0, 0, 2, 2, false);
  BlitTransparent(source, dest, kColourFromSource, 0, 0, 0, 0, 2, 2, false);
  EXPECT_EQ(dest.refreshes, 0);
  // The same three operations again, now with the flag set; each must add exactly one refresh.
  BlitSurface(source, dest, gdi::SRCCOPY, 0, 0, 0, 0, 2, 2, true);
  MakeMask(source, dest, kColourFromSource, 0, 0, 0, 0, 2, 2, true);
  BlitTransparent(source, dest, kColourFromSource, 0, 0, 0, 0, 2, 2, true);
  EXPECT_EQ(dest.refreshes, 3);
}

TEST(RasterOps, FailuresAreReportedAndLeaveTheDestination) {
  Box source(2, 2, 0x0000AA);
  Box dest(2, 2, kDest);
  source.Break();
  EXPECT_FALSE(BlitSurface(source, dest, gdi::SRCCOPY, 0, 0, 0, 0, 2, 2, false));
  EXPECT_FALSE(MakeMask(source, dest, 0x0000AA, 0, 0, 0, 0, 2, 2, false));
  // The only call of the three that asks for a refresh, hence the count of one below.
  EXPECT_FALSE(BlitTransparent(source, dest, 0x0000AA, 0, 0, 0, 0, 2, 2, true));
  EXPECT_EQ(dest.refreshes, 1);  // refreshed even after a failure
  EXPECT_EQ(dest.Letters(kLegend), (Rows{"..", ".."}));
}

// DrawHighlighted with the rendering's scratch surfaces: the mask scratch
// has the picture-box colours (button face behind button text).
struct Highlight {
  Box source{3, 2, 0};
  Box dest{3, 2, kDest};
  // Both scratch surfaces are much larger than the 3 x 2 picture, so only part of them is needed
  // for a draw.
  Box maskScratch{81, 33, 0xC0C0C0};
  Box highlightScratch{81, 33, 0};
  Highlight() {
    // The constructor's fill sets only pixels; the context's background colour has to be set
    // separately.
    gdi::SetBkColor(maskScratch.hDC(), 0xC0C0C0);
    maskScratch.SetForeColor(0x000000);
    source.Paint({"abb", "cab"}, kPalette);  // corner 'a' is see-through
  }
  void Draw(std::uint32_t colour) {
    DrawHighlighted(source, dest, maskScratch, highlightScratch, colour, 0, 0, 0, 0, 3, 2, false);
  }
};

TEST(DrawHighlighted, PaintsEveryPixelUnlikeTheCornerInTheColour) {
  Highlight h;
  h.Draw(0x00FF00);
  // Black text colour F: the silhouette comes out exactly in the colour;
  // the 'c' pixel, not part of any figure, is painted too.
  EXPECT_EQ(h.dest.Letters({{0x00FF00, 'X'}, {kDest, '.'}}), (Rows{".XX", "X.X"}));
}

TEST(DrawHighlighted, UsesColourXorTheMaskTextColour) {
  Highlight h;
  // Replaces the black set by the constructor, so it must come before Draw. The painted colour is
  // then 0x00FF00 xor 0x0000FF = 0x00FFFF.
  h.maskScratch.SetForeColor(0x0000FF);
  h.Draw(0x00FF00);
  EXPECT_EQ(h.dest.Letters({{0x00FFFF, 'X'}, {kDest, '.'}}), (Rows{".XX", "X.X"}));
}

TEST(DrawHighlighted, ResolvesSystemColours) {
  Highlight h;
  h.Draw(0x80000011);  // grey text
  // The legend expects the system's grey text colour to be 0x808080; with black mask text the xor
  // leaves it unchanged.
  EXPECT_EQ(h.dest.Letters({{0x808080, 'G'}, {kDest, '.'}}), (Rows{".GG", "G.G"}));
}

TEST(DrawHighlighted, PaintsNothingWhenMaskColoursAreEqual) {
  Highlight h;
  // With text and background both 0xC0C0C0, the mask cannot tell the figure from its surroundings.
  h.maskScratch.SetForeColor(0xC0C0C0);
  h.Draw(0x00FF00);
  EXPECT_EQ(h.dest.Letters({{kDest, '.'}}), (Rows{"...", "..."}));
}

}  // namespace
