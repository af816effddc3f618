// Every setter stores its value, does its side effects (mostly a repaint in
// the current mode) and then tells the host that the property changed.
#include <limits>
#include <string>

#include "button/button_errors.h"
#include "button/button_ex.h"
#include "button/button_surface.h"
#include "button/icon_holder.h"

namespace orvanta {

// currentMode_ holds the mode last drawn, so repainting with it keeps the button pressed, hovered
// or at rest while a property changes. Most setters here rely on this.
void ButtonEx::SetAppearance(std::int32_t value) {
  appearance_ = value;
  Redraw(currentMode_);
  Changed("Appearance");
}

void ButtonEx::SetBackColor(std::uint32_t value) {
  backColor_ = value;
  // The control's surface and the icon holder's surface keep separate colours, so both are
  // updated, and before the repaint that uses them.
  host_.Surface().SetBackColor(value);
  imgPicture_->Surface().SetBackColor(value);
  Redraw(currentMode_);
  Changed("BackColor");
}

// The access key is the character after the first "&" that is not part of a
// doubled "&&". A caption without one leaves the previous key in force; a
// caption ending in a single "&" sets the empty key.
void ButtonEx::SetCaption(const std::string& value) {
  caption_ = value;
  // Stepping by 2 jumps over a doubled "&&". In "A&&B&C" the pair at index 1 is skipped, the
  // search resumes at 3, finds the "&" at 4 and takes "C".
  for (auto p = caption_.find('&'); p != std::string::npos; p = caption_.find('&', p + 2)) {
    if (p + 1 < caption_.size() && caption_[p + 1] == '&') continue;
    std::size_t length = 0;
    if (p + 1 < caption_.size()) {
      // One whole UTF-8 character.
      length = 1;
      // Continuation bytes have the top bits 10, so a two-byte character such as C3 A9 gives
      // length 2 and is never cut in half.
      while (p + 1 + length < caption_.size() &&
             (static_cast<unsigned char>(caption_[p + 1 + length]) & 0xC0) == 0x80) {
        ++length;
      }
    }
    // For a trailing "&", p + 1 equals the caption's size, which substr accepts as a start and
    // answers with an empty string.
    host_.SetAccessKeys(caption_.substr(p + 1, length));
    break;
  }
  Redraw(currentMode_);
  Changed("Caption");
}

void ButtonEx::SetCaptionOffsetX(std::int32_t value) {
  captionOffsetX_ = value;
  Redraw(currentMode_);
  Changed("CaptionOffsetX");
}

void ButtonEx::SetCaptionOffsetY(std::int32_t value) {
  captionOffsetY_ = value;
  Redraw(currentMode_);
  Changed("CaptionOffsetY");
}

void ButtonEx::SetEnabled(bool value) {
  enabled_ = value;
  host_.SetEnabled(value);
  imgPicture_->enabled = value;
  // The skin look records ModeDisabled as the current mode, so without this reset an enabled
  // button would go on being painted as disabled. Disabling keeps the mode, and the drawing code
  // checks enabled_ itself.
  if (value) currentMode_ = ModeUp;
  Redraw(currentMode_);
  Changed("Enabled");
}

void ButtonEx::SetForeColor(std::uint32_t value) {
  foreColor_ = value;
  host_.Surface().SetForeColor(value);
  imgPicture_->Surface().SetForeColor(value);
  Redraw(currentMode_);
  Changed("ForeColor");
}

void ButtonEx::SetFont(const ButtonFont& value) {
  font_ = value;
  // The surface needs the new font before Redraw, because DrawCaption measures the text on it to
  // centre the caption.
  host_.Surface().SetFont(value);
  imgPicture_->Surface().SetFont(value);
  Redraw(currentMode_);
  Changed("Font");
}

void ButtonEx::SetHighlightColor(std::uint32_t value) {
  highlightColor_ = value;
  Redraw(currentMode_);
  Changed("HighlightColor");
}

void ButtonEx::SetHighlightPicture(bool value) {
  highlightPicture_ = value;
  // Repaints in ModeDisabled, not in the current mode. Unless Style 1 changes the mode,
  // ModeDisabled then becomes the current mode for later setters.
  Redraw(ModeDisabled);
  Changed("HighlightPicture");
}

void ButtonEx::SetMouseIcon(const PictureRef& value) {
  mouseIcon_ = value;
  host_.SetMouseIcon(value);
  imgPicture_->mouseIcon = value;
  Changed("MouseIcon");
}

void ButtonEx::SetMousePointer(std::int32_t value) {
  mousePointer_ = value;
  // A value such as 40000 stops here: the host and the icon holder keep their old pointer and no
  // change is announced.
  if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max()) {
    throw OverflowError(
        std::string("Overflow: MousePointer ").append(std::to_string(value)).append(" does not fit 16 bits"));
  }
  host_.SetMousePointer(static_cast<std::int16_t>(value));
  imgPicture_->mousePointer = static_cast<std::int16_t>(value);
  Changed("MousePointer");
}

void ButtonEx::SetPicture(const PictureRef& value) {
  picture_ = value;
  imgPicture_->SetPicture(value);
  // The repaint loads the holder again with the icon for the current mode, so PictureDown may
  // replace this one there while the button is pressed.
  Redraw(currentMode_);
  Changed("Picture");
}

// Does not repaint, unlike the skin setters. The new picture shows at the next Redraw that selects
// it, and the same goes for the Down, Focus and Over pictures.
void ButtonEx::SetPictureDisabled(const PictureRef& value) {
  pictureDisabled_ = value;
  Changed("PictureDisabled");
}

void ButtonEx::SetPictureDown(const PictureRef& value) {
  pictureDown_ = value;
  Changed("PictureDown");
}

void ButtonEx::SetPictureFocus(const PictureRef& value) {
  pictureFocus_ = value;
  Changed("PictureFocus");
}

void ButtonEx::SetPictureOffsetX(std::int32_t value) {
  pictureOffsetX_ = value;
  Redraw(currentMode_);
  Changed("PictureOffsetX");
}

void ButtonEx::SetPictureOffsetY(std::int32_t value) {
  pictureOffsetY_ = value;
  Redraw(currentMode_);
  Changed("PictureOffsetY");
}

void ButtonEx::SetPictureOver(const PictureRef& value) {
  pictureOver_ = value;
  Changed("PictureOver");
}

void ButtonEx::SetRightToLeft(bool value) {
  rightToLeft_ = value;
  host_.Surface().SetRightToLeft(value);
  imgPicture_->Surface().SetRightToLeft(value);
  Redraw(currentMode_);
  Changed("RightToLeft");
}

void ButtonEx::SetSkinDisabled(const PictureRef& value) {
  skinDisabled_ = value;
  Redraw(currentMode_);
  Changed("SkinDisabled");
}

void ButtonEx::SetSkinDown(const PictureRef& value) {
  skinDown_ = value;
  Redraw(currentMode_);
  Changed("SkinDown");
}

void ButtonEx::SetSkinFocus(const PictureRef& value) {
  skinFocus_ = value;
  Redraw(currentMode_);
  Changed("SkinFocus");
}

void ButtonEx::SetSkinOver(const PictureRef& value) {
  skinOver_ = value;
  Redraw(currentMode_);
  Changed("SkinOver");
}

// With Appearance 2, setting or clearing this picture switches between the skin and classic looks,
// and a skin with an image also resizes the control.
void ButtonEx::SetSkinUp(const PictureRef& value) {
  skinUp_ = value;
  Redraw(currentMode_);
  Changed("SkinUp");
}

void ButtonEx::SetStyle(std::int32_t value) {
  style_ = value;
  Redraw(currentMode_);
  Changed("Style");
}

// The text goes to the icon holder only; the host keeps a tooltip setting of its own.
void ButtonEx::SetToolTipText(const std::string& value) {
  toolTipText_ = value;
  imgPicture_->toolTipText = value;
  Changed("ToolTipText");
}

void ButtonEx::SetTransparentColor(std::uint32_t value) {
  transparentColor_ = value;
  // The colour is used twice: the surface takes it as the mask colour for the skin's shape, and
  // DrawPicture passes transparentColor_ when drawing a plain icon.
  host_.Surface().SetMaskColor(value);
  Redraw(currentMode_);
  Changed("TransparentColor");
}

void ButtonEx::SetValue(std::int32_t value) {
  // Stored before the repaint because Redraw reads value_ when Style is 1. The same number is also
  // the requested mode, so with Style 0 a Value of 3 paints the disabled look while enabled_ stays
  // as it was.
  value_ = value;
  Redraw(value);
  Changed("Value");
}

void ButtonEx::SetWhatsThisHelpID(std::int32_t value) {
  whatsThisHelpID_ = value;
  imgPicture_->whatsThisHelpID = value;
  Changed("WhatsThisHelpID");
}

}  // namespace orvanta
