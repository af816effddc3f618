/*
 * Checks DrawEdge and DrawFocusRect pixel by pixel on small surfaces. Each test makes its own
 * TestSurface, draws through its device context and reads the result back as rows of letters, one
 * letter per colour, or as a count of pixels. The edge table runs one test body over several pairs
 * of edge and flags; the other tests cover the adjusted rectangle, the filled middle and the XOR
 * pattern of the focus rectangle.
 */
#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "tests/support/test_surface.h"

namespace orvanta {

using namespace gdi;

namespace {

using Rows = std::vector<std::string>;

// Differs from the four edge colours, so a '.' in the expected rows is a pixel the edge left
// alone.
constexpr COLORREF kBackground = 0x123456;
const std::map<COLORREF, char> kLegend = {
    {0xC0C0C0, 'L'}, {0xFFFFFF, 'H'}, {0x808080, 'S'}, {0x000000, 'D'}, {kBackground, '.'}};

struct EdgeCase {
  const char* name;
  UINT edge;
  UINT flags;
  Rows expected;
  friend std::ostream& operator<<(std::ostream& out, const EdgeCase& c) { return out << c.name; }
};

class Edges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(Edges, DrawTheClassicRings) {
  const EdgeCase& c = GetParam();
  TestSurface s(5, 4, kBackground);
  RECT r{0, 0, 5, 4};
  ASSERT_TRUE(DrawEdge(s.dc(), &r, c.edge, c.flags));
  EXPECT_EQ(s.Letters(kLegend), c.expected);
  EXPECT_EQ(r, (RECT{0, 0, 5, 4}));  // no BF_ADJUST: the rectangle stays
}

INSTANTIATE_TEST_SUITE_P(
    Table, Edges,
    ::testing::Values(
        // Light and highlight top-left, dark shadow and shadow bottom-right,
        // which own the top-right and bottom-left corners.
        EdgeCase{"raised", EDGE_RAISED, BF_RECT, {"LLLLD", "LHHSD", "LSSSD", "DDDDD"}},
        EdgeCase{"sunken", EDGE_SUNKEN, BF_RECT, {"SSSSH", "SDDLH", "SLLLH", "HHHHH"}},
        EdgeCase{"flat", BDR_SUNKENOUTER, BF_RECT | BF_FLAT, {"SSSSS", "S...S", "S...S", "SSSSS"}},
        EdgeCase{"mono", BDR_OUTER, BF_RECT | BF_MONO, {"DDDDD", "D...D", "D...D", "DDDDD"}},
        EdgeCase{"top and left only", EDGE_RAISED, BF_LEFT | BF_TOP, {"LLLLL", "LHHHH", "LH...", "LH..."}}),
    [](const auto& info) {
      std::string name = info.param.name;
      // GoogleTest accepts only letters, digits and underscores here: "top and left only" becomes
      // "top_and_left_only". The cast matters because isalnum is undefined for negative char
      // values.
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

TEST(Edges, AdjustShrinksByTheRingsDrawn) {
  TestSurface s(6, 6, kBackground);
  RECT r{0, 0, 6, 6};
  ASSERT_TRUE(DrawEdge(s.dc(), &r, BDR_OUTER, BF_RECT | BF_ADJUST | BF_MONO));
  EXPECT_EQ(r, (RECT{1, 1, 5, 5}));
  // Starts from the rectangle the first call left: two raised rings take 2 from each side, so 1..5
  // closes to the empty 3..3.
  ASSERT_TRUE(DrawEdge(s.dc(), &r, EDGE_RAISED, BF_RECT | BF_ADJUST));
  EXPECT_EQ(r, (RECT{3, 3, 3, 3}));
  EXPECT_EQ(s.Letters(kLegend), (Rows{"DDDDDD", "DLLLDD", "DLHSDD", "DLSSDD", "DDDDDD", "DDDDDD"}));
}

TEST(Edges, MiddleFillsTheFace) {
  TestSurface s(6, 5, kBackground);
  RECT r{0, 0, 6, 5};
  ASSERT_TRUE(DrawEdge(s.dc(), &r, EDGE_SUNKEN, BF_RECT | BF_MIDDLE));
  // Row 2 crosses both rings: S and D on the left, L and H on the right. Only the two L's in
  // columns 2 and 3 come from the fill.
  EXPECT_EQ(s.Letters(kLegend)[2], "SDLLLH");
}

TEST(FocusRect, DefaultColoursInvertTheBorderPixelsWhereXPlusYIsOdd) {
  constexpr COLORREF kFace = 0x0F0F0F;
  TestSurface s(6, 5, kFace);  // a fresh context: white background, black text
  const RECT r{0, 0, 6, 5};
  ASSERT_TRUE(DrawFocusRect(s.dc(), &r));
  EXPECT_EQ(s.Letters({{kFace, '.'}, {kFace ^ 0xFFFFFF, 'I'}}),
            (Rows{".I.I.I", "I.....", ".....I", "I.....", ".I.I.I"}));
}

TEST(FocusRect, InvertsEveryOtherBorderPixelWithTheContextColours) {
  constexpr COLORREF kFace = 0x0F0F0F;
  TestSurface s(5, 4, kFace);
  SetBkColor(s.dc(), 0xC0C0C0);
  SetTextColor(s.dc(), 0x0000FF);
  const RECT r{0, 0, 5, 4};
  ASSERT_TRUE(DrawFocusRect(s.dc(), &r));
  // x + y odd: XOR background colour (X); even: XOR text colour (t).
  const std::map<COLORREF, char> legend = {{kFace, '.'}, {kFace ^ 0xC0C0C0, 'X'}, {kFace ^ 0x0000FF, 't'}};
  EXPECT_EQ(s.Letters(legend), (Rows{"tXtXt", "X...X", "t...t", "XtXtX"}));
  ASSERT_TRUE(DrawFocusRect(s.dc(), &r));
  EXPECT_EQ(s.Count(kFace), 20);  // twice restores
}

TEST(FocusRect, BlackTextOnButtonFaceGivesBlackDots) {
  TestSurface s(4, 3, 0xC0C0C0);
  // With the background colour equal to the face, XOR gives 0 where x + y is odd, and the black
  // text colour changes nothing elsewhere.
  SetBkColor(s.dc(), 0xC0C0C0);
  SetTextColor(s.dc(), 0x000000);
  const RECT r{0, 0, 4, 3};
  DrawFocusRect(s.dc(), &r);
  EXPECT_EQ(s.Letters({{0xC0C0C0, '.'}, {0, 'D'}}), (Rows{".D.D", "D...", ".D.D"}));
}

TEST(FocusRect, OnePixelHighRectangleInvertsItsRowTwice) {
  TestSurface s(4, 1, 0x0F0F0F);
  const RECT r{0, 0, 4, 1};
  // The top and bottom borders are the same row here, so the second XOR undoes the first.
  DrawFocusRect(s.dc(), &r);
  EXPECT_EQ(s.Count(0x0F0F0F), 4);
}

}  // namespace

}  // namespace orvanta
