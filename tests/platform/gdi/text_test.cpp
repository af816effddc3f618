/*
 * Checks text drawing and measuring by comparing the pixels that DrawStateA leaves on a surface.
 * TextSurface sets up the font and colours, and its Of collects the coordinates of one colour as a
 * set. Drawn renders one string on a fresh surface and returns its ink, so two ways of drawing can
 * be compared as sets with no state carried over. Where colours or the background mode matter, a
 * test works on a surface directly and counts pixels.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "platform/gdi/gdi.h"
#include "tests/support/test_surface.h"

namespace orvanta {

using namespace gdi;

namespace {

using Pixels = std::set<std::pair<int, int>>;

// COLORREF keeps red in its lowest byte, so 0x0000FF is red and not blue.
constexpr COLORREF kPaper = 0xFFFFFF;
constexpr COLORREF kInk = 0x0000FF;

// A surface with a 12-pixel font, red ink and no text background.
class TextSurface : public TestSurface {
 public:
  explicit TextSurface(COLORREF paper = kPaper) : TestSurface(80, 24, paper) {
    LOGFONTA description;
    // A negative height asks for characters of 12 pixels rather than a cell of 12, so the measured
    // line height may be larger.
    description.lfHeight = -12;
    description.lfFaceName = "DejaVu Sans";
    font_ = CreateFontIndirectA(&description);
    oldFont_ = SelectObject(dc(), font_);
    SetTextColor(dc(), kInk);
    SetBkMode(dc(), TRANSPARENT);
  }
  // The old font goes back first, because a font should not be deleted while a context has it
  // selected. This body runs before the base destructor, so dc() can still be used.
  ~TextSurface() {
    SelectObject(dc(), oldFont_);
    DeleteObject(font_);
  }

  // The set is ordered by x and then y, whatever the scan order, and is empty if no pixel has the
  // colour.
  Pixels Of(COLORREF colour) const {
    Pixels found;
    for (int y = 0; y < height(); ++y) {
      for (int x = 0; x < width(); ++x) {
        if (GetPixel(dc(), x, y) == colour) found.insert({x, y});
      }
    }
    return found;
  }

 private:
  HFONT font_;
  HFONT oldFont_;
};

Pixels Drawn(std::string_view text, UINT flags, int x = 4, int y = 4, int cx = 0) {
  TextSurface s;
  // EXPECT and not ASSERT, since ASSERT returns without a value and so fits only void functions.
  EXPECT_TRUE(DrawStateA(s.dc(), nullptr, text, x, y, cx, 0, flags));
  return s.Of(kInk);
}

TEST(Text, DrawnWithoutAntialiasingInTheTextColour) {
  TextSurface s;
  ASSERT_TRUE(DrawStateA(s.dc(), nullptr, "Hello", 4, 4, 0, 0, DST_TEXT));
  EXPECT_GT(s.Count(kInk), 20);
  // Ink and paper together make up all 1920 pixels, so no blended shade lies between them.
  EXPECT_EQ(s.Count(kInk) + s.Count(kPaper), 80 * 24);
}

TEST(Text, ExtentMeasuresTheTextAsWritten) {
  TextSurface s;
  SIZE plain, prefixed;
  TEXTMETRICA metrics;
  ASSERT_TRUE(GetTextExtentPoint32A(s.dc(), "A", &plain));
  ASSERT_TRUE(GetTextExtentPoint32A(s.dc(), "&A", &prefixed));
  ASSERT_TRUE(GetTextMetricsA(s.dc(), &metrics));
  // Measuring does not interpret prefixes: the "&" counts as a character with its own width.
  EXPECT_GT(prefixed.cx, plain.cx);
  EXPECT_EQ(plain.cy, metrics.tmAscent + metrics.tmDescent);
  EXPECT_GE(plain.cy, 12);
}

TEST(Text, PrefixUnderlinesTheNextCharacterJustBelowTheBaseline) {
  TextSurface s;
  TEXTMETRICA metrics;
  GetTextMetricsA(s.dc(), &metrics);
  const Pixels plain = Drawn("A", DST_TEXT);
  const Pixels prefixed = Drawn("&A", DST_PREFIXTEXT);
  Pixels extra;
  for (const auto& p : prefixed) {
    if (!plain.count(p)) extra.insert(p);
  }
  for (const auto& p : plain) EXPECT_TRUE(prefixed.count(p));
  ASSERT_FALSE(extra.empty());
  // Drawn puts the top of the text at y = 4, so the baseline is 4 + tmAscent and the underline is
  // one row further down.
  for (const auto& [x, y] : extra) EXPECT_EQ(y, 4 + metrics.tmAscent + 1);
}

TEST(Text, PrefixRules) {
  // A doubled "&" draws one "&" without an underline, while a single one at the end of the text
  // draws nothing.
  EXPECT_EQ(Drawn("a&&b", DST_PREFIXTEXT), Drawn("a&b", DST_TEXT));
  EXPECT_EQ(Drawn("&A", DST_PREFIXTEXT | DSS_HIDEPREFIX), Drawn("A", DST_TEXT));
  EXPECT_EQ(Drawn("AB&", DST_PREFIXTEXT), Drawn("AB", DST_TEXT));
  // Only the last single "&" underlines: the first one's letter stays plain.
  const Pixels both = Drawn("&ab&c", DST_PREFIXTEXT);
  const Pixels last = Drawn("ab&c", DST_PREFIXTEXT);
  EXPECT_EQ(both, last);
}

TEST(Text, DisabledIsEmbossedInHighlightAndShadow) {
  constexpr COLORREF kFace = 0xC0C0C0;
  // Grey paper is needed because the default white paper could not be told from the white
  // highlight.
  TextSurface s(kFace);
  ASSERT_TRUE(DrawStateA(s.dc(), nullptr, "Hi", 4, 4, 0, 0, DST_PREFIXTEXT | DSS_DISABLED));
  const Pixels shadow = s.Of(0x808080);
  const Pixels highlight = s.Of(0xFFFFFF);
  EXPECT_EQ(s.Count(kInk), 0);
  EXPECT_EQ(shadow.size() + highlight.size() + std::size_t(s.Count(kFace)), 80u * 24u);
  // The shadow is the text itself; the highlight is the text moved by
  // (1, 1), showing where the shadow does not cover it.
  const Pixels normal = Drawn("Hi", DST_PREFIXTEXT);
  EXPECT_EQ(shadow, normal);
  ASSERT_FALSE(highlight.empty());
  for (const auto& [x, y] : highlight) EXPECT_TRUE(normal.count({x - 1, y - 1}));
  for (const auto& [x, y] : normal) {
    EXPECT_TRUE(shadow.count({x + 1, y + 1}) || highlight.count({x + 1, y + 1}));
  }
}

TEST(Text, RightFlagAlignsToTheBoxEdge) {
  // Pairs sort by x first, so the first element has the smallest x. An empty set has no first
  // element, hence the assertions before the calls.
  const auto leftmost = [](const Pixels& p) { return p.begin()->first; };
  const Pixels left = Drawn("A", DST_TEXT, 0, 4, 60);
  const Pixels right = Drawn("A", DST_TEXT | DSS_RIGHT, 0, 4, 60);
  ASSERT_FALSE(left.empty());
  ASSERT_FALSE(right.empty());
  EXPECT_LT(leftmost(left), 5);
  EXPECT_GT(leftmost(right), 45);
}

TEST(Text, OpaqueModeFillsTheTextCell) {
  TextSurface s;
  SetBkMode(s.dc(), OPAQUE);
  SetBkColor(s.dc(), 0x00FF00);
  SIZE size;
  GetTextExtentPoint32A(s.dc(), "Hi", &size);
  ASSERT_TRUE(DrawStateA(s.dc(), nullptr, "Hi", 2, 3, 0, 0, DST_TEXT));
  // The background fills the cell except where ink covers it, so both counts add up to its area;
  // the white paper outside is in neither.
  EXPECT_EQ(s.Count(0x00FF00) + s.Count(kInk), size.cx * size.cy);
}

TEST(Text, SongFaceDrawsChineseCaptions) {
  TestSurface s(80, 24, kPaper);
  LOGFONTA description;
  description.lfHeight = -12;
  description.lfFaceName = "宋体";
  HFONT font = CreateFontIndirectA(&description);
  HFONT old = SelectObject(s.dc(), font);
  SIZE size;
  ASSERT_TRUE(GetTextExtentPoint32A(s.dc(), "确定", &size));
  EXPECT_EQ(size.cx, 24);  // two full-width characters of 12 pixels
  ASSERT_TRUE(DrawStateA(s.dc(), nullptr, "确定", 0, 0, 0, 0, DST_TEXT));
  // This plain TestSurface never had its text colour set, so the glyphs are in the default black.
  EXPECT_GT(s.Count(0), 30);
  SelectObject(s.dc(), old);
  DeleteObject(font);
}

TEST(Text, UnsupportedRequestsFail) {
  TextSurface s;
  EXPECT_FALSE(DrawStateA(nullptr, nullptr, "A", 0, 0, 0, 0, DST_TEXT));
  EXPECT_FALSE(DrawStateA(s.dc(), nullptr, "A", 0, 0, 0, 0, 0x0004 /* DST_BITMAP */));
  EXPECT_FALSE(DrawStateA(s.dc(), nullptr, "A", 0, 0, 0, 0, DST_TEXT | 0x0010 /* DSS_UNION */));
  // The refused calls leave no ink: an unsupported flag fails the whole call instead of being
  // ignored.
  EXPECT_EQ(s.Count(kInk), 0);
}

}  // namespace

}  // namespace orvanta
