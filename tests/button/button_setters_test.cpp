/*
 * Checks what the property setters do besides storing a value. A table runs setters against the
 * fake host's log to see whether each repaints and that its change notification comes last. The
 * other tests follow values on to the surface, the icon holder and the host, and cover setters
 * with rules of their own: the 16-bit pointer range, the access key in a caption, and the mode a
 * repaint uses.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "button/button_errors.h"
#include "button/button_surface.h"
#include "button/icon_holder.h"
#include "tests/button/button_fixture.h"

namespace orvanta::testing {
namespace {

TEST_F(ButtonFixture, SettersRepaintThenNotify) {
  struct Case {
    const char* property;
    std::function<void(ButtonEx&)> set;
    // Whether at least one refresh is logged; the number of repaints is left open.
    bool repaints;
  };
  const PictureRef red = SolidPicture(4, 4, 0xFF0000);
  // The four mode pictures are stored without a repaint, while Picture and the skins repaint at
  // once. The cases share one button, so earlier values stay in force: from the Enabled case on,
  // the control is disabled.
  const Case cases[] = {
      {"Appearance", [](ButtonEx& b) { b.SetAppearance(0); }, true},
      {"BackColor", [](ButtonEx& b) { b.SetBackColor(0x00FF00); }, true},
      {"Caption", [](ButtonEx& b) { b.SetCaption("OK"); }, true},
      {"CaptionOffsetX", [](ButtonEx& b) { b.SetCaptionOffsetX(2); }, true},
      {"CaptionOffsetY", [](ButtonEx& b) { b.SetCaptionOffsetY(2); }, true},
      {"Enabled", [](ButtonEx& b) { b.SetEnabled(false); }, true},
      {"ForeColor", [](ButtonEx& b) { b.SetForeColor(0xFF); }, true},
      {"Font",
       [](ButtonEx& b) {
         b.SetFont(ButtonFont{"宋体", 9, 700, false, false, false, 134});
       },
       true},
      {"HighlightColor", [](ButtonEx& b) { b.SetHighlightColor(0xFF); }, true},
      {"HighlightPicture", [](ButtonEx& b) { b.SetHighlightPicture(true); }, true},
      {"MouseIcon", [&](ButtonEx& b) { b.SetMouseIcon(red); }, false},
      {"MousePointer", [](ButtonEx& b) { b.SetMousePointer(99); }, false},
      {"Picture", [&](ButtonEx& b) { b.SetPicture(red); }, true},
      {"PictureDisabled", [&](ButtonEx& b) { b.SetPictureDisabled(red); }, false},
      {"PictureDown", [&](ButtonEx& b) { b.SetPictureDown(red); }, false},
      {"PictureFocus", [&](ButtonEx& b) { b.SetPictureFocus(red); }, false},
      {"PictureOffsetX", [](ButtonEx& b) { b.SetPictureOffsetX(1); }, true},
      {"PictureOffsetY", [](ButtonEx& b) { b.SetPictureOffsetY(1); }, true},
      {"PictureOver", [&](ButtonEx& b) { b.SetPictureOver(red); }, false},
      {"RightToLeft", [](ButtonEx& b) { b.SetRightToLeft(true); }, true},
      {"SkinDisabled", [&](ButtonEx& b) { b.SetSkinDisabled(red); }, true},
      {"SkinDown", [&](ButtonEx& b) { b.SetSkinDown(red); }, true},
      {"SkinFocus", [&](ButtonEx& b) { b.SetSkinFocus(red); }, true},
      {"SkinOver", [&](ButtonEx& b) { b.SetSkinOver(red); }, true},
      {"SkinUp", [&](ButtonEx& b) { b.SetSkinUp(red); }, true},
      {"Style", [](ButtonEx& b) { b.SetStyle(1); }, true},
      {"ToolTipText", [](ButtonEx& b) { b.SetToolTipText("tip"); }, false},
      {"TransparentColor", [](ButtonEx& b) { b.SetTransparentColor(0xFF00FF); }, true},
      {"Value", [](ButtonEx& b) { b.SetValue(2); }, true},
      {"WhatsThisHelpID", [](ButtonEx& b) { b.SetWhatsThisHelpID(7); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.property);
    // Drops what earlier cases logged, so the counts below belong to this setter alone.
    host.Clear();
    c.set(button);
    ASSERT_FALSE(host.log.empty());
    EXPECT_EQ(host.log.back(), std::string("changed ") + c.property) << "the notification comes last";
    EXPECT_EQ(host.Count(std::string("changed ") + c.property), 1);
    EXPECT_EQ(host.Count("refresh") > 0, c.repaints);
  }
}

// The icon holder keeps its own background, pointer, tooltip, help id and enabled state, so
// several setters have two targets. Updating only the host would leave the icon area behaving
// differently from the rest of the button.
TEST_F(ButtonFixture, SettersPassValuesOn) {
  const PictureRef hand = MakePicture(PictureKind::Cursor, 2, 2, std::vector<std::uint32_t>(4, 0xFF000000), 1, 0);
  button.SetBackColor(0x123456);
  button.SetTransparentColor(0x00FF00);
  button.SetMouseIcon(hand);
  button.SetMousePointer(99);
  button.SetEnabled(false);
  button.SetToolTipText("提示");
  button.SetWhatsThisHelpID(12);
  EXPECT_EQ(host.Surface().BackColor(), 0x123456u);
  EXPECT_EQ(button.imgPicture().Surface().BackColor(), 0x123456u);
  EXPECT_EQ(host.Surface().MaskColor(), 0x00FF00u);
  EXPECT_EQ(host.mouseIcon, hand);
  EXPECT_EQ(host.mousePointer, 99);
  EXPECT_FALSE(host.enabled);
  EXPECT_EQ(button.imgPicture().mousePointer, 99);
  EXPECT_EQ(button.imgPicture().toolTipText, "提示");
  EXPECT_EQ(button.imgPicture().whatsThisHelpID, 12);
  EXPECT_FALSE(button.imgPicture().enabled);
}

// 32768 and -32769 are the first values outside the signed 16-bit range. The field is assigned
// before the error is raised, so the getter returns the bad value while the host and the icon
// holder keep 99.
TEST_F(ButtonFixture, MousePointerOutside16BitsRaisesOverflowAndChangesNothingElse) {
  button.SetMousePointer(99);
  host.Clear();
  for (const std::int32_t bad : {32768, -32769, 99999}) {
    EXPECT_THROW(button.SetMousePointer(bad), OverflowError);
    EXPECT_EQ(button.MousePointer(), bad) << "the field keeps the new value";
    EXPECT_EQ(host.mousePointer, 99);
    EXPECT_EQ(button.imgPicture().mousePointer, 99);
  }
  EXPECT_TRUE(host.log.empty()) << "no change notification";
  // The lowest 16-bit value is still accepted.
  button.SetMousePointer(-32768);
  EXPECT_EQ(host.mousePointer, -32768);
}

// A doubled ampersand is a literal one and gives no key: "&&&x" is "&&" followed by "&x", so the
// key is x. A caption without a marker leaves the old key in place, but a lone ampersand at the
// end clears it.
TEST_F(ButtonFixture, CaptionSetsTheAccessKey) {
  struct Case {
    const char* caption;
    const char* keyAfter;  // the previous key is "q"
  };
  const Case cases[] = {
      {"&Open", "O"}, {"A&&B&C", "C"}, {"Save && go", "q"}, {"", "q"},
      {"Exit&", ""},  {"&&&x", "x"},   {"课&文", "文"},     {"no key", "q"},
  };
  for (const auto& c : cases) {
    // Seeds a known key, so "kept" and "cleared" can be told apart.
    button.SetCaption("&q");
    button.SetCaption(c.caption);
    EXPECT_EQ(host.accessKey, c.keyAfter) << c.caption;
  }
}

// Holds for style 0, where Value picks the mode directly: 0 is Down, 1 is Up and 2 is Over.
TEST_F(ButtonFixture, ValueDrawsTheModeOfItsNumber) {
  button.SetValue(2);
  EXPECT_EQ(button.CurrentMode(), ModeOver);
  button.SetValue(0);
  EXPECT_EQ(button.CurrentMode(), ModeDown);
  button.SetValue(1);
  EXPECT_EQ(button.CurrentMode(), ModeUp);
}

// This setter repaints in Disabled mode even on an enabled button, and the mode is stored. Later
// property changes keep drawing in it until an event such as a mouse press chooses another.
TEST_F(ButtonFixture, HighlightPictureRepaintsInDisabledMode) {
  button.SetHighlightPicture(true);
  EXPECT_TRUE(button.Enabled());
  EXPECT_EQ(button.CurrentMode(), ModeDisabled);
  button.SetCaptionOffsetX(1);
  EXPECT_EQ(button.CurrentMode(), ModeDisabled) << "later repaints reuse the mode";
  button.OnMouseDown(1, 0, 5, 5);
  EXPECT_EQ(button.CurrentMode(), ModeDown);
}

// Unlike setters that reuse the current mode, enabling replaces Down with Up, even when the button
// was enabled already.
TEST_F(ButtonFixture, EnablingAButtonDrawnDownDrawsUp) {
  button.Redraw(ModeDown);
  button.SetEnabled(true);
  EXPECT_EQ(button.CurrentMode(), ModeUp);
}

// SetPictureDown does not repaint, so the old pixel stays until Redraw. The pressed icon starts at
// (6 + 1, 7 + 1), so the probe at (7,8) is its top left pixel.
TEST_F(ButtonFixture, NewModeIconShowsOnlyAtTheNextRepaint) {
  UnsetModePictures();
  button.SetPicture(SolidPicture(10, 10, 0xFF0000));
  button.Redraw(ModeDown);
  const int x = 7, y = 8;  // inside the icon, shifted 1 right and down when pressed
  EXPECT_EQ(Pixel(x, y), Ref(0xFF0000));
  button.SetPictureDown(SolidPicture(10, 10, 0x00FF00));
  EXPECT_EQ(Pixel(x, y), Ref(0xFF0000));
  button.Redraw(ModeDown);
  EXPECT_EQ(Pixel(x, y), Ref(0x00FF00));
}

}  // namespace
}  // namespace orvanta::testing
