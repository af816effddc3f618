#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "button/button_font.h"
#include "button/button_host.h"
#include "button/button_mode.h"
#include "button/picture.h"

namespace orvanta {

class ButtonSurface;
class IconHolder;
class PropertyBag;

// One argument of FireEvent: a 16-bit integer or a 32-bit float.
using EventValue = std::variant<std::int16_t, float>;

// The skinned push button. Plain C++: it draws on its host's surface through
// gdi and talks to its window only through ButtonHost.
class ButtonEx {
 public:
  // Sets the host's size to 1200 x 360 twips. The host must not call back
  // into the control while it is being constructed.
  explicit ButtonEx(ButtonHost& host);
  ~ButtonEx();
  ButtonEx(const ButtonEx&) = delete;
  ButtonEx& operator=(const ButtonEx&) = delete;

  // Creation and persistence.
  void InitProperties();
  // Applies every property through its setter, in table order. A stored value
  // that cannot be converted throws PropertyValueError naming the property;
  // the properties applied before it keep their new values.
  void ReadProperties(const PropertyBag& bag);
  void WriteProperties(PropertyBag& bag) const;

  // Repaints the whole control in `mode` (a ButtonMode number).
  void Redraw(std::int32_t mode);
  // Raises one of the ten events by name (exact case); other names do nothing.
  void FireEvent(std::string_view eventName, std::span<const EventValue> eventArgs);

  // Host notifications. Mouse positions are pixels on the surface.
  void OnMouseDown(std::int16_t button, std::int16_t shift, float x, float y);
  void OnMouseMove(std::int16_t buttons, std::int16_t shift, float x, float y);
  void OnMouseUp(std::int16_t button, std::int16_t shift, float x, float y);
  void OnTimer();
  void OnClick();
  void OnAccessKeyPress();
  void OnKeyDown(std::int16_t keyCode, std::int16_t shift);
  void OnKeyPress(std::int16_t keyAscii);
  void OnKeyUp(std::int16_t keyCode, std::int16_t shift);
  void OnGotFocus();
  void OnLostFocus();
  void OnAmbientChanged(std::string_view propertyName);
  void OnResize();
  // The host's surface changed its device scale and was cleared: paints the
  // look last drawn again, raising no event.
  void OnDeviceScaleChange();

  // The 30 properties.
  std::int32_t Appearance() const { return appearance_; }
  void SetAppearance(std::int32_t value);
  std::uint32_t BackColor() const { return backColor_; }
  void SetBackColor(std::uint32_t value);
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& value);
  std::int32_t CaptionOffsetX() const { return captionOffsetX_; }
  void SetCaptionOffsetX(std::int32_t value);
  std::int32_t CaptionOffsetY() const { return captionOffsetY_; }
  void SetCaptionOffsetY(std::int32_t value);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  std::uint32_t ForeColor() const { return foreColor_; }
  void SetForeColor(std::uint32_t value);
  const ButtonFont& Font() const { return font_; }
  void SetFont(const ButtonFont& value);
  std::uint32_t HighlightColor() const { return highlightColor_; }
  void SetHighlightColor(std::uint32_t value);
  bool HighlightPicture() const { return highlightPicture_; }
  void SetHighlightPicture(bool value);
  const PictureRef& MouseIcon() const { return mouseIcon_; }
  void SetMouseIcon(const PictureRef& value);
  std::int32_t MousePointer() const { return mousePointer_; }
  // Throws OverflowError for a value outside 16 bits, after storing it.
  void SetMousePointer(std::int32_t value);
  const PictureRef& Picture() const { return picture_; }
  void SetPicture(const PictureRef& value);
  const PictureRef& PictureDisabled() const { return pictureDisabled_; }
  void SetPictureDisabled(const PictureRef& value);
  const PictureRef& PictureDown() const { return pictureDown_; }
  void SetPictureDown(const PictureRef& value);
  const PictureRef& PictureFocus() const { return pictureFocus_; }
  void SetPictureFocus(const PictureRef& value);
  std::int32_t PictureOffsetX() const { return pictureOffsetX_; }
  void SetPictureOffsetX(std::int32_t value);
  std::int32_t PictureOffsetY() const { return pictureOffsetY_; }
  void SetPictureOffsetY(std::int32_t value);
  const PictureRef& PictureOver() const { return pictureOver_; }
  void SetPictureOver(const PictureRef& value);
  bool RightToLeft() const { return rightToLeft_; }
  void SetRightToLeft(bool value);
  const PictureRef& SkinDisabled() const { return skinDisabled_; }
  void SetSkinDisabled(const PictureRef& value);
  const PictureRef& SkinDown() const { return skinDown_; }
  void SetSkinDown(const PictureRef& value);
  const PictureRef& SkinFocus() const { return skinFocus_; }
  void SetSkinFocus(const PictureRef& value);
  const PictureRef& SkinOver() const { return skinOver_; }
  void SetSkinOver(const PictureRef& value);
  const PictureRef& SkinUp() const { return skinUp_; }
  void SetSkinUp(const PictureRef& value);
  std::int32_t Style() const { return style_; }
  void SetStyle(std::int32_t value);
  const std::string& ToolTipText() const { return toolTipText_; }
  void SetToolTipText(const std::string& value);
  std::uint32_t TransparentColor() const { return transparentColor_; }
  void SetTransparentColor(std::uint32_t value);
  std::int32_t Value() const { return value_; }
  void SetValue(std::int32_t value);
  std::int32_t WhatsThisHelpID() const { return whatsThisHelpID_; }
  void SetWhatsThisHelpID(std::int32_t value);

  // Internal state, readable for hosts and tests.
  std::int32_t CurrentMode() const { return currentMode_; }
  bool HasFocus() const { return hasFocus_; }
  const std::string& LastHoverEvent() const { return lastHoverEvent_; }
  const IconHolder& imgPicture() const { return *imgPicture_; }

 private:
  void DrawClassic(std::int32_t mode, bool focus);
  void DrawSkin(std::int32_t mode, bool focus);
  void DrawPicture(std::int32_t mode);
  void DrawCaption(std::int32_t mode);
  void FireMouseEvent(std::string_view eventName, std::int16_t button, std::int16_t shift, float x, float y);
  void Changed(std::string_view propertyName) { host_.PropertyChanged(propertyName); }

  ButtonHost& host_;
  std::unique_ptr<IconHolder> imgPicture_;
  std::unique_ptr<ButtonSurface> pictTempHighlight_;
  std::unique_ptr<ButtonSurface> pictTempDestination_;

  std::int32_t appearance_ = 0;
  std::uint32_t backColor_ = 0;
  std::string caption_;
  std::int32_t captionOffsetX_ = 0;
  std::int32_t captionOffsetY_ = 0;
  bool enabled_ = false;
  std::uint32_t foreColor_ = 0;
  ButtonFont font_;
  std::uint32_t highlightColor_ = 0;
  bool highlightPicture_ = false;
  PictureRef mouseIcon_;
  std::int32_t mousePointer_ = 0;
  PictureRef picture_;
  PictureRef pictureDisabled_;
  PictureRef pictureDown_;
  PictureRef pictureFocus_;
  std::int32_t pictureOffsetX_ = 0;
  std::int32_t pictureOffsetY_ = 0;
  PictureRef pictureOver_;
  bool rightToLeft_ = false;
  PictureRef skinDisabled_;
  PictureRef skinDown_;
  PictureRef skinFocus_;
  PictureRef skinOver_;
  PictureRef skinUp_;
  std::int32_t style_ = 0;
  std::string toolTipText_;
  std::uint32_t transparentColor_ = 0;
  std::int32_t value_ = 0;
  std::int32_t whatsThisHelpID_ = 0;

  std::int32_t currentMode_ = 0;
  // The mode the last Redraw was asked for, to draw the same look again.
  std::int32_t redrawMode_ = 0;
  bool hasFocus_ = false;
  std::string lastHoverEvent_;
};

}  // namespace orvanta
