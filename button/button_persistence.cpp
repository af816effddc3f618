// Creating with defaults, loading from and saving to a property bag.
#include <string>

#include "button/button_errors.h"
#include "button/button_ex.h"
#include "button/property_bag.h"

namespace orvanta {
namespace {

// These constants are shared by InitProperties, the fallbacks in ReadProperties and the defaults
// handed over in WriteProperties. Changing one changes all three together, so a literal must not
// replace it in just one place.
constexpr std::int32_t kDefaultAppearance = 1;
constexpr std::uint32_t kDefaultBackColor = 0x8000000F;
const std::string kDefaultCaption = "ButtonEx1";
constexpr std::uint32_t kDefaultForeColor = 0x80000012;
constexpr std::uint32_t kDefaultHighlightColor = 0x80000012;
constexpr std::uint32_t kDefaultTransparentColor = 0xFF0000;
constexpr std::int32_t kDefaultValue = 1;

// The bag takes colours as signed 32-bit integers, so the bits are reinterpreted and not
// range-checked: 0x8000000F travels as -2147483633, and AsColour turns it back into 0x8000000F.
std::int32_t AsInt32(std::uint32_t colour) {
  return static_cast<std::int32_t>(colour);
}
std::uint32_t AsColour(std::int32_t value) {
  return static_cast<std::uint32_t>(value);
}

}  // namespace

// Goes through the setters, not the fields, so that the host, the surface and the icon holder
// receive each value too. Many of these calls repaint with the properties set so far.
void ButtonEx::InitProperties() {
  SetAppearance(kDefaultAppearance);
  SetBackColor(kDefaultBackColor);
  SetCaption(kDefaultCaption);
  SetCaptionOffsetX(0);
  SetCaptionOffsetY(0);
  SetEnabled(true);
  SetForeColor(kDefaultForeColor);
  // The default font comes from the container, not from the member defaults of ButtonFont.
  SetFont(host_.AmbientFont());
  SetHighlightColor(kDefaultHighlightColor);
  SetHighlightPicture(false);
  SetMouseIcon(EmptyPicture());
  SetMousePointer(0);
  SetPicture(EmptyPicture());
  SetPictureDisabled(EmptyPicture());
  SetPictureDown(EmptyPicture());
  SetPictureFocus(EmptyPicture());
  SetPictureOffsetX(0);
  SetPictureOffsetY(0);
  SetPictureOver(EmptyPicture());
  SetRightToLeft(false);
  SetSkinDisabled(EmptyPicture());
  SetSkinDown(EmptyPicture());
  SetSkinFocus(EmptyPicture());
  SetSkinOver(EmptyPicture());
  SetSkinUp(EmptyPicture());
  SetStyle(0);
  SetToolTipText("");
  SetTransparentColor(kDefaultTransparentColor);
  // Must stay after SetHighlightPicture, which repaints in ModeDisabled and leaves that as the
  // current mode. Passing 1 here redraws in ModeUp, so a new control ends in the resting look.
  SetValue(kDefaultValue);
  SetWhatsThisHelpID(0);
}

// Keeps the call order of InitProperties. SetValue is the last call that repaints, so the final
// picture is drawn with the loaded colours, font, pictures, skins and style already in place.
void ButtonEx::ReadProperties(const PropertyBag& bag) {
  SetAppearance(bag.ReadInt32("Appearance", kDefaultAppearance));
  SetBackColor(AsColour(bag.ReadInt32("BackColor", AsInt32(kDefaultBackColor))));
  SetCaption(bag.ReadText("Caption", kDefaultCaption));
  SetCaptionOffsetX(bag.ReadInt32("CaptionOffsetX", 0));
  SetCaptionOffsetY(bag.ReadInt32("CaptionOffsetY", 0));
  // Passing true also resets the current mode to ModeUp, and the setters that follow repaint in
  // that mode. Passing false leaves the mode alone.
  SetEnabled(bag.ReadBool("Enabled", true));
  SetForeColor(AsColour(bag.ReadInt32("ForeColor", AsInt32(kDefaultForeColor))));
  SetFont(bag.ReadFont("Font", host_.AmbientFont()));
  SetHighlightColor(AsColour(bag.ReadInt32("HighlightColor", AsInt32(kDefaultHighlightColor))));
  SetHighlightPicture(bag.ReadBool("HighlightPicture", false));
  SetMouseIcon(bag.ReadPicture("MouseIcon"));
  // SetMousePointer reports a number outside 16 bits as OverflowError, which is turned into the
  // error type that names the property. With a stored 40000, mousePointer_ already holds 40000
  // when this throws, and Picture and everything after it stay unapplied.
  try {
    SetMousePointer(bag.ReadInt32("MousePointer", 0));
  } catch (const OverflowError& e) {
    throw PropertyValueError("MousePointer", e.what());
  }
  SetPicture(bag.ReadPicture("Picture"));
  SetPictureDisabled(bag.ReadPicture("PictureDisabled"));
  SetPictureDown(bag.ReadPicture("PictureDown"));
  SetPictureFocus(bag.ReadPicture("PictureFocus"));
  SetPictureOffsetX(bag.ReadInt32("PictureOffsetX", 0));
  SetPictureOffsetY(bag.ReadInt32("PictureOffsetY", 0));
  SetPictureOver(bag.ReadPicture("PictureOver"));
  SetRightToLeft(bag.ReadBool("RightToLeft", false));
  SetSkinDisabled(bag.ReadPicture("SkinDisabled"));
  SetSkinDown(bag.ReadPicture("SkinDown"));
  SetSkinFocus(bag.ReadPicture("SkinFocus"));
  SetSkinOver(bag.ReadPicture("SkinOver"));
  SetSkinUp(bag.ReadPicture("SkinUp"));
  SetStyle(bag.ReadInt32("Style", 0));
  SetToolTipText(bag.ReadText("ToolTipText", ""));
  SetTransparentColor(AsColour(bag.ReadInt32("TransparentColor", AsInt32(kDefaultTransparentColor))));
  // The stored number doubles as the mode to paint: with Style 0, a stored 0 shows the button
  // pressed right after loading.
  SetValue(bag.ReadInt32("Value", kDefaultValue));
  SetWhatsThisHelpID(bag.ReadInt32("WhatsThisHelpID", 0));
}

// Reads the fields directly and has no effect on the control. The order differs from
// ReadProperties, for example Enabled before BackColor, so entries have to be found by name and
// not by position.
void ButtonEx::WriteProperties(PropertyBag& bag) const {
  bag.WriteInt32("Appearance", appearance_, kDefaultAppearance);
  bag.WriteBool("Enabled", enabled_, true);
  bag.WriteInt32("BackColor", AsInt32(backColor_), AsInt32(kDefaultBackColor));
  bag.WriteText("Caption", caption_, kDefaultCaption);
  bag.WriteInt32("CaptionOffsetX", captionOffsetX_, 0);
  bag.WriteInt32("CaptionOffsetY", captionOffsetY_, 0);
  bag.WriteInt32("ForeColor", AsInt32(foreColor_), AsInt32(kDefaultForeColor));
  // The default passed here is the container's font at the time of saving, which may differ from
  // the one in force when the control was created.
  bag.WriteFont("Font", font_, host_.AmbientFont());
  bag.WriteInt32("HighlightColor", AsInt32(highlightColor_), AsInt32(kDefaultHighlightColor));
  bag.WriteBool("HighlightPicture", highlightPicture_, false);
  bag.WritePicture("Picture", picture_);
  bag.WritePicture("PictureDisabled", pictureDisabled_);
  bag.WritePicture("PictureDown", pictureDown_);
  bag.WritePicture("PictureFocus", pictureFocus_);
  bag.WriteInt32("PictureOffsetX", pictureOffsetX_, 0);
  bag.WriteInt32("PictureOffsetY", pictureOffsetY_, 0);
  bag.WritePicture("PictureOver", pictureOver_);
  bag.WriteBool("RightToLeft", rightToLeft_, false);
  bag.WriteInt32("TransparentColor", AsInt32(transparentColor_), AsInt32(kDefaultTransparentColor));
  bag.WritePicture("MouseIcon", mouseIcon_);
  bag.WriteInt32("MousePointer", mousePointer_, 0);
  bag.WritePicture("SkinDisabled", skinDisabled_);
  bag.WritePicture("SkinDown", skinDown_);
  bag.WritePicture("SkinFocus", skinFocus_);
  bag.WritePicture("SkinOver", skinOver_);
  bag.WritePicture("SkinUp", skinUp_);
  bag.WriteInt32("Style", style_, 0);
  bag.WriteText("ToolTipText", toolTipText_, "");
  bag.WriteInt32("Value", value_, kDefaultValue);
  bag.WriteInt32("WhatsThisHelpID", whatsThisHelpID_, 0);
}

}  // namespace orvanta
