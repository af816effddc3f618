/*
 * Checks what Redraw paints, pixel by pixel, on the 80 by 24 surface of a fake host. A test sets
 * properties, calls Redraw with a mode and then reads pixels, the icon holder's position or the
 * host's log. The classic look, caption, icon and skin each have their own tests, and the fixtures
 * for the last three clear the mode pictures and skins so that fallbacks apply. Many setters
 * repaint by themselves, so an explicit Redraw usually comes last to fix the mode being examined.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "button/button_surface.h"
#include "button/icon_holder.h"
#include "tests/button/button_fixture.h"

namespace orvanta::testing {
namespace {

// All are greys, which read the same in RGB and COLORREF order and so need no Ref. Several share a
// value: kLight cannot be told from kFace, nor kFrame from kDarkShadow, so a case needs probes at
// other pixels to tell them apart.
constexpr gdi::COLORREF kFace = 0xC0C0C0, kLight = 0xC0C0C0, kHighlight = 0xFFFFFF, kShadow = 0x808080,
                        kDarkShadow = 0x000000, kFrame = 0x000000, kBlack = 0x000000, kGrey = 0x808080;

// Probes sit on the corners, where the edge rings show: (0,0) and (79,23) are the outer ring,
// (1,1) and (78,22) the next. Focus on a raised button adds a black frame on the outer ring and
// moves the edge in by one, so the highlight goes from (1,1) to (2,2). The dotted rectangle is
// black where x + y is odd: 5 + 4 = 9 is black, 4 + 4 = 8 is face.
TEST_F(ButtonFixture, ClassicLookByModeAndFocus) {
  struct Probe {
    int x, y;
    gdi::COLORREF colour;
  };
  struct Case {
    const char* name;
    std::int32_t appearance;
    std::int32_t mode;
    bool focus;
    std::vector<Probe> probes;
  };
  const Case cases[] = {
      {"raised",
       1,
       ModeUp,
       false,
       {{0, 0, kLight}, {1, 1, kHighlight}, {79, 23, kDarkShadow}, {78, 22, kShadow}, {4, 4, kFace}}},
      {"raised in a frame with focus rectangle",
       1,
       ModeUp,
       true,
       {{0, 0, kFrame},
        {79, 23, kFrame},
        {1, 1, kLight},
        {2, 2, kHighlight},
        {78, 22, kDarkShadow},
        {77, 21, kShadow},
        {4, 4, kFace},
        {5, 4, kBlack},
        {6, 4, kFace},
        {74, 19, kBlack},
        {75, 19, kFace},
        {3, 3, kFace},
        {5, 5, kFace}}},
      {"sunken",
       1,
       ModeDown,
       false,
       {{0, 0, kShadow}, {1, 1, kDarkShadow}, {79, 23, kHighlight}, {78, 22, kLight}, {4, 4, kFace}}},
      {"flat sunken ring in a frame",
       1,
       ModeDown,
       true,
       {{0, 0, kFrame}, {1, 1, kShadow}, {78, 22, kShadow}, {2, 2, kFace}, {5, 4, kBlack}}},
      {"over is raised", 1, ModeOver, false, {{1, 1, kHighlight}, {78, 22, kShadow}}},
      {"flat at rest shows nothing, focus or not", 0, ModeUp, true, {{0, 0, kFace}, {1, 1, kFace}, {4, 4, kFace}}},
      {"flat look raised when hovered", 0, ModeOver, false, {{1, 1, kHighlight}, {78, 22, kShadow}}},
      {"flat look sunken when pressed", 0, ModeDown, false, {{0, 0, kShadow}, {1, 1, kDarkShadow}}},
      {"disabled mode: face only", 1, ModeDisabled, false, {{0, 0, kFace}, {1, 1, kFace}, {4, 4, kFace}}},
      {"disabled mode with focus: the dotted rectangle only", 1, ModeDisabled, true, {{0, 0, kFace}, {5, 4, kBlack}}},
      {"focus mode: face only", 1, ModeFocus, false, {{0, 0, kFace}, {1, 1, kFace}}},
      {"unknown mode with focus: the dotted rectangle only", 1, 7, true, {{1, 1, kFace}, {5, 4, kBlack}}},
  };
  // Caption text could cover the probed pixels.
  button.SetCaption("");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    button.SetAppearance(c.appearance);
    // One control serves all cases, so focus has to be set or cleared each time; otherwise it
    // would carry over from the case before.
    if (c.focus)
      button.OnGotFocus();
    else
      button.OnLostFocus();
    button.Redraw(c.mode);
    EXPECT_EQ(button.CurrentMode(), c.mode);
    EXPECT_EQ(host.Surface().BackStyle(), 1);
    for (const auto& p : c.probes) EXPECT_EQ(Pixel(p.x, p.y), p.colour) << "at " << p.x << "," << p.y;
  }
}

// The control still records the focus when the host is not in user mode; only the drawing leaves
// it out.
TEST_F(ButtonFixture, DesignerShowsNoFocus) {
  host.userMode = false;
  button.SetCaption("");
  button.OnGotFocus();
  EXPECT_TRUE(button.HasFocus());
  button.Redraw(ModeUp);
  EXPECT_EQ(Pixel(0, 0), kLight) << "no frame";
  EXPECT_EQ(Pixel(4, 4), kFace) << "no dotted rectangle";
}

// Style 1 ties the drawn mode to Value. With Value 1, Over is kept and the other modes tried
// become Up; with Value 0, even Over becomes Down.
TEST_F(ButtonFixture, StyleRule) {
  button.SetStyle(1);
  button.Redraw(ModeOver);
  EXPECT_EQ(button.CurrentMode(), ModeOver);
  for (const std::int32_t mode : {0, 3, 4, 9}) {
    button.Redraw(mode);
    EXPECT_EQ(button.CurrentMode(), ModeUp) << mode;
  }
  button.SetValue(0);
  for (const std::int32_t mode : {1, 2, 3, 9}) {
    button.Redraw(mode);
    EXPECT_EQ(button.CurrentMode(), ModeDown) << mode;
  }
}

// Draws the caption where it is expected on a fresh surface like the
// control's, for a whole-surface comparison.
class CaptionTest : public ButtonFixture {
 protected:
  // Red text and green highlight, in COLORREF order, make it plain which colour was used. Picture
  // itself is not cleared here and stays empty but set, which affects the pressed shift.
  CaptionTest() {
    UnsetModePictures();
    button.SetAppearance(0);
    button.SetForeColor(0x0000FF);
    button.SetHighlightColor(0x00FF00);
  }

  void ExpectCaptionAt(int x, int y, gdi::COLORREF colour, gdi::UINT flags = gdi::DST_PREFIXTEXT) {
    ButtonSurface expected(80, 24);
    expected.SetBackColor(button.BackColor());
    expected.SetFont(button.Font());
    expected.SetForeColor(colour);
    gdi::DrawStateA(expected.hDC(), nullptr, button.Caption(), x, y, 0, 0, flags);
    // Differences are counted, so a misplaced caption gives one message and not one for each of
    // the 1520 pixels compared.
    int differing = 0;
    for (int py = 2; py < 22; ++py) {  // inside any edge
      for (int px = 2; px < 78; ++px) differing += Pixel(px, py) != expected.PixelAt(px, py);
    }
    EXPECT_EQ(differing, 0) << "caption not drawn as expected at " << x << "," << y;
  }

  // Halves are taken separately, which matters for odd sizes: a text 15 wide starts at 40 - 7 =
  // 33, while (80 - 15) / 2 would give 32.
  int CentredX() { return 40 - host.Surface().TextWidth(button.Caption()) / 2; }
  int CentredY() { return 12 - host.Surface().TextHeight(button.Caption()) / 2; }
};

TEST_F(CaptionTest, CentredInForeColorWithOffsets) {
  button.SetCaption("Ab&c");
  button.Redraw(ModeDisabled);  // a face without edges, enabled
  ExpectCaptionAt(CentredX(), CentredY(), 0x0000FF);
  // The offset setters repaint in the current mode, so no Redraw is needed. Offsets are added
  // after centring, and a negative Y moves the text up.
  button.SetCaptionOffsetX(3);
  button.SetCaptionOffsetY(-2);
  ExpectCaptionAt(CentredX() + 3, CentredY() - 2, 0x0000FF);
}

TEST_F(CaptionTest, PressedShiftsAndHighlightsUntilThePointerHasLeft) {
  button.SetCaption("OK");
  button.Redraw(ModeDown);
  // A new instance's empty Picture counts as set: the caption moves back
  // left by the pressed shift and so only moves down.
  ExpectCaptionAt(CentredX(), CentredY() + 1, 0x00FF00);
  button.SetPicture(nullptr);
  button.Redraw(ModeDown);
  ExpectCaptionAt(CentredX() + 1, CentredY() + 1, 0x00FF00);
  // Once the pointer has left, a pressed button keeps its shift but goes back to ForeColor. Over
  // still uses the highlight colour, as the last check shows.
  button.FireEvent("MouseExit", {});
  button.Redraw(ModeDown);
  ExpectCaptionAt(CentredX() + 1, CentredY() + 1, 0x0000FF);
  button.Redraw(ModeOver);
  ExpectCaptionAt(CentredX(), CentredY(), 0x00FF00);
}

TEST_F(CaptionTest, DisabledIsEmbossedAndRightToLeftAlignsRight) {
  button.SetCaption("Exit");
  button.SetEnabled(false);
  button.SetRightToLeft(true);
  button.Redraw(ModeDisabled);
  // The start point is still the centred one; right alignment and the embossed look come from the
  // flags alone.
  ExpectCaptionAt(CentredX(), CentredY(), 0x0000FF, gdi::DST_PREFIXTEXT | gdi::DSS_DISABLED | gdi::DSS_RIGHT);
}

TEST_F(CaptionTest, CentredBetweenIconAndRightEdge) {
  button.SetCaption("Go");
  button.SetPicture(SolidPicture(10, 10, 0xFF0000));
  button.Redraw(ModeDisabled);
  // Margin plus icon width gives 16, so the text is centred on (80 + 16) / 2 = 48 instead of 40.
  const int iconRight = 6 + 10;
  const int x = (80 + iconRight) / 2 - host.Surface().TextWidth("Go") / 2;
  // The icon occupies 6..15; compare right of it.
  ButtonSurface expected(80, 24);
  expected.SetFont(button.Font());
  expected.SetForeColor(0x0000FF);
  gdi::DrawStateA(expected.hDC(), nullptr, "Go", x, CentredY(), 0, 0, gdi::DST_PREFIXTEXT);
  for (int py = 0; py < 24; ++py) {
    for (int px = 17; px < 80; ++px) ASSERT_EQ(Pixel(px, py), expected.PixelAt(px, py)) << px << "," << py;
  }
}

// The whole surface can be compared, border included, because Disabled mode draws no edges and the
// fixture's Picture has no image.
TEST_F(CaptionTest, EmptyCaptionDrawsNothing) {
  button.SetCaption("");
  button.Redraw(ModeDisabled);
  for (int py = 0; py < 24; ++py) {
    for (int px = 0; px < 80; ++px) ASSERT_EQ(Pixel(px, py), kFace);
  }
}

// A 10 x 10 red icon whose top row is the see-through blue.
PictureRef IconWithClearTopRow() {
  // Pixels are stored row by row, so the first ten are the top row. ARGB 0xFF0000FF is the same
  // blue as the default TransparentColor, 0xFF0000 as a COLORREF.
  std::vector<std::uint32_t> argb(100, 0xFFFF0000);
  for (int x = 0; x < 10; ++x) argb[x] = 0xFF0000FF;
  return MakePicture(PictureKind::Bitmap, 10, 10, std::move(argb));
}

// With the mode pictures null, each mode falls back to Picture until a test sets its own. The
// empty caption leaves the icon as the only content.
class IconTest : public ButtonFixture {
 protected:
  IconTest() {
    UnsetModePictures();
    button.SetCaption("");
    button.SetPicture(IconWithClearTopRow());
  }
};

TEST_F(IconTest, PlacedAtTheMarginAndCentredVertically) {
  button.Redraw(ModeUp);
  // Margin 6; top 24 / 2 - 10 / 2 = 7; top row see-through.
  EXPECT_EQ(Pixel(6, 7), kFace);
  EXPECT_EQ(Pixel(6, 8), Ref(0xFF0000));
  EXPECT_EQ(Pixel(15, 16), Ref(0xFF0000));
  EXPECT_EQ(Pixel(16, 16), kFace);
  EXPECT_EQ(Pixel(5, 8), kFace);
  // Down moves the icon from (6,7) to (7,8). Its clear top row is then y = 8, which makes (7,9)
  // the first red pixel.
  button.Redraw(ModeDown);
  EXPECT_EQ(Pixel(6, 9), kFace) << "pressed: one pixel right";
  EXPECT_EQ(Pixel(7, 9), Ref(0xFF0000));
  EXPECT_EQ(button.imgPicture().left, 7);
  EXPECT_EQ(button.imgPicture().top, 8);
  button.SetPictureOffsetX(2);
  button.SetPictureOffsetY(-1);
  // Offsets add to the resting position: 6 + 2 = 8 and 7 - 1 = 6.
  button.Redraw(ModeUp);
  EXPECT_EQ(button.imgPicture().left, 8);
  EXPECT_EQ(button.imgPicture().top, 6);
}

// Appearance 2 drops the icon margin even when a null SkinUp makes it draw the flat look. The
// vertical place is unchanged: top 7, first red row 8.
TEST_F(IconTest, SkinLookWithoutSkinUsesNoMargin) {
  button.SetAppearance(2);
  button.SetSkinUp(nullptr);
  button.Redraw(ModeUp);
  EXPECT_EQ(button.imgPicture().left, 0);
  EXPECT_EQ(Pixel(0, 8), Ref(0xFF0000));
  EXPECT_EQ(Pixel(1, 1), kFace) << "flat Up, no edge";
}

// Centring would give 24 / 2 - 30 / 2 = -3. The top is held at the margin of 6 instead, so the
// icon covers rows 6 to 23 and the rest is cut off.
TEST_F(IconTest, TallIconRunsPastTheBottomFromTheMargin) {
  button.SetPicture(SolidPicture(30, 30, 0x00FF00));
  button.Redraw(ModeUp);
  EXPECT_EQ(button.imgPicture().top, 6);
  EXPECT_EQ(Pixel(10, 6), Ref(0x00FF00));
  EXPECT_EQ(Pixel(10, 23), Ref(0x00FF00));
}

// Null and empty differ here: null falls back to Picture, empty is used as it is and shows
// nothing. An unknown mode such as 9 takes Picture.
TEST_F(IconTest, ModeIconsFallBackToPictureAndAnEmptyOneHidesTheIcon) {
  button.SetPictureOver(SolidPicture(10, 10, 0x00FF00));
  button.SetPictureFocus(EmptyPicture());
  button.Redraw(ModeOver);
  EXPECT_EQ(Pixel(8, 8), Ref(0x00FF00));
  button.Redraw(ModeDisabled);
  EXPECT_EQ(Pixel(8, 8), Ref(0xFF0000)) << "no PictureDisabled: Picture";
  button.Redraw(ModeFocus);
  EXPECT_EQ(Pixel(8, 8), kFace) << "an empty PictureFocus hides the icon";
  button.Redraw(9);
  EXPECT_EQ(Pixel(8, 8), Ref(0xFF0000));
}

// Pixels that are not see-through take the highlight colour whatever their own. The picture itself
// is not altered, since Up shows it red again.
TEST_F(IconTest, HighlightedIconIsASilhouetteInTheHighlightColour) {
  button.SetHighlightColor(0x00FF00);
  button.SetHighlightPicture(true);
  button.Redraw(ModeOver);
  EXPECT_EQ(Pixel(8, 8), 0x00FF00u);
  EXPECT_EQ(Pixel(8, 7), kFace) << "see-through row untouched";
  button.Redraw(ModeUp);
  EXPECT_EQ(Pixel(8, 8), Ref(0xFF0000)) << "only Down and Over are highlighted";
}

// Being disabled wins over highlighting, so Over also gives grey and not the highlight colour.
TEST_F(IconTest, DisabledIconIsGreyAtRest) {
  button.SetEnabled(false);
  button.Redraw(ModeUp);
  EXPECT_EQ(Pixel(8, 8), kGrey);
  EXPECT_EQ(Pixel(8, 7), kFace);
  button.SetHighlightPicture(true);
  button.Redraw(ModeOver);
  EXPECT_EQ(Pixel(8, 8), kGrey) << "highlighted while disabled: grey too";
}

TEST_F(IconTest, HighlightedIconLargerThanTheScratchSurfacesIsDrawnWhole) {
  button.SetHighlightPicture(true);
  button.SetHighlightColor(0x00FF00);
  std::vector<std::uint32_t> argb(100 * 40, 0xFFFF0000);
  argb[0] = 0xFF0000FF;
  button.SetPicture(MakePicture(PictureKind::Bitmap, 100, 40, std::move(argb)));
  button.Redraw(ModeOver);
  // The icon starts at (6,6), so this last pixel of the control is icon pixel (73,17). It also
  // lies on the raised edge, which the icon must cover.
  EXPECT_EQ(Pixel(79, 23), 0x00FF00u);
}

// Both skins are 80 by 17, so changing between them never resizes the control. The log is cleared
// last to drop the resize made while the skin look was set up.
class SkinTest : public ButtonFixture {
 protected:
  PictureRef up = SolidPicture(80, 17, 0x008000);
  PictureRef over = SolidPicture(80, 17, 0x000080);

  SkinTest() {
    UnsetModePictures();
    button.SetCaption("");
    button.SetSkinUp(up);
    button.SetSkinOver(over);
    button.SetAppearance(2);
    host.Clear();
  }
};

TEST_F(SkinTest, TakesTheSkinsSizeShapeAndPicture) {
  EXPECT_EQ(host.Surface().BackStyle(), 0);
  EXPECT_EQ(host.Surface().BackgroundPicture(), up);
  EXPECT_EQ(host.Surface().MaskPicture(), up);
  // At 15 twips per pixel these sizes come to 80.19 and 17.05, which still give whole sizes of 80
  // and 17 pixels.
  EXPECT_NEAR(host.Width(), 1202.84, 0.01);
  EXPECT_NEAR(host.Height(), 255.68, 0.01);
  EXPECT_EQ(host.Surface().ScaleHeight(), 17);
  EXPECT_EQ(Pixel(40, 8), Ref(0x008000));
}

// Modes without a skin of their own use SkinUp, and so does an unknown mode. Focus replaces only
// the picture drawn, whereas a disabled control with SkinDisabled set also has its stored mode
// changed to Disabled.
TEST_F(SkinTest, SkinByModeWithFallbacks) {
  const PictureRef focusSkin = SolidPicture(80, 17, 0x800000);
  const PictureRef disabledSkin = SolidPicture(80, 17, 0x808000);
  struct Case {
    std::int32_t mode;
    const PictureRef* skin;
  };
  const Case cases[] = {{ModeOver, &over},   {ModeDown, &up},  {ModeUp, &up},
                        {ModeDisabled, &up}, {ModeFocus, &up}, {9, &up}};
  for (const auto& c : cases) {
    button.Redraw(c.mode);
    EXPECT_EQ(host.Surface().BackgroundPicture(), *c.skin) << c.mode;
    EXPECT_EQ(button.CurrentMode(), c.mode);
  }
  button.SetSkinFocus(focusSkin);
  button.OnGotFocus();
  button.Redraw(ModeUp);
  EXPECT_EQ(host.Surface().BackgroundPicture(), focusSkin);
  EXPECT_EQ(Pixel(40, 8), Ref(0x800000));
  EXPECT_EQ(button.CurrentMode(), ModeUp) << "the focus skin is never stored as the mode";

  button.SetSkinDisabled(disabledSkin);
  button.SetEnabled(false);
  for (const std::int32_t mode : {ModeUp, ModeOver, ModeDown}) {
    button.Redraw(mode);
    EXPECT_EQ(host.Surface().BackgroundPicture(), disabledSkin) << mode;
    EXPECT_EQ(button.CurrentMode(), ModeDisabled);
  }
}

TEST_F(SkinTest, DesignerShowsNoFocusSkin) {
  host.userMode = false;
  button.SetSkinFocus(SolidPicture(80, 17, 0x800000));
  button.OnGotFocus();
  button.Redraw(ModeUp);
  EXPECT_EQ(host.Surface().BackgroundPicture(), up);
}

// An empty SkinOver is set, so it does not fall back to SkinUp. It clears the mask but gives no
// size to apply.
TEST_F(SkinTest, SkinWithoutImageLeavesTheControlUnshapedAndItsSize) {
  button.SetSkinOver(EmptyPicture());
  host.Clear();
  button.Redraw(ModeOver);
  EXPECT_EQ(host.Surface().MaskPicture(), nullptr);
  EXPECT_EQ(host.Surface().BackStyle(), 0);
  EXPECT_EQ(host.Count("resize"), 0);
}

// Drawing a skin of another size resizes the host, and the resize notification makes the control
// redraw inside the first redraw. The inner one finds the size already right and does not resize
// again, which ends the recursion.
TEST_F(SkinTest, ResizeNestsOneLevelDeep) {
  FakeButtonHost freshHost;
  ButtonEx fresh(freshHost);
  freshHost.Attach(fresh);
  fresh.InitProperties();
  fresh.SetCaption("");
  fresh.SetSkinOver(over);
  fresh.SetAppearance(2);  // empty SkinUp: skin path, but nothing to size from
  freshHost.Clear();
  fresh.SetSkinUp(up);  // repaints Up: 80 x 24 becomes 80 x 17
  EXPECT_EQ(freshHost.Count("resize"), 1);
  EXPECT_EQ(freshHost.Count(EventResize), 1);
  EXPECT_EQ(freshHost.Count("refresh"), 2) << "the nested redraw and the one that caused it";
  freshHost.Clear();
  fresh.Redraw(ModeOver);
  EXPECT_EQ(freshHost.Count("resize"), 0) << "same size: no further nesting";
  EXPECT_EQ(freshHost.Surface().BackgroundPicture(), over);
}

// The skin has to be taken off the surface when the look changes, or its mask would go on shaping
// the classic button.
TEST_F(SkinTest, ClassicRedrawClearsSkinAndMask) {
  button.SetAppearance(1);
  EXPECT_EQ(host.Surface().BackgroundPicture(), nullptr);
  EXPECT_EQ(host.Surface().MaskPicture(), nullptr);
  EXPECT_EQ(host.Surface().BackStyle(), 1);
}

}  // namespace
}  // namespace orvanta::testing
