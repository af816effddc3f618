// Painting: the classic look with 3-D edges or the skin look made of whole
// pictures, then the icon, then the caption. Redraw is the only way the
// control draws.
#include "button/button_ex.h"
#include "button/button_surface.h"
#include "button/icon_holder.h"
#include "button/raster_ops.h"

namespace orvanta {
namespace {

// Replaces highlightColor_ when DrawPicture paints the icon of a disabled button through
// DrawHighlighted.
constexpr std::uint32_t kSystemGrayText = 0x80000011;
// Edge and flag values as the platform's DrawEdge takes them.
constexpr gdi::UINT kFrameFlags = gdi::BF_RECT | gdi::BF_ADJUST | gdi::BF_MONO;

// Tests only for a null reference. A picture object without an image still counts as set, which is
// why DrawSkin and DrawPicture check for an image separately.
bool IsSet(const PictureRef& picture) {
  return picture != nullptr;
}

// Returns a reference to one of its arguments, so both must outlive the result. The callers pass
// members.
const PictureRef& Either(const PictureRef& own, const PictureRef& fallback) {
  return IsSet(own) ? own : fallback;
}

}  // namespace

void ButtonEx::Redraw(std::int32_t mode) {
  // Keeps the mode as requested, before Style and Value alter it below, so that a later repaint of
  // the same look applies those rules afresh.
  redrawMode_ = mode;
  ButtonSurface& surface = host_.Surface();
  // Drops what an earlier skin pass left behind, as DrawClassic sets neither picture itself.
  surface.SetBackgroundPicture(nullptr);
  surface.SetMaskPicture(nullptr);
  surface.Cls();
  // Failing to learn whether we run in a program counts as design time.
  const bool userMode = host_.AmbientUserMode().value_or(false);
  // With Style 1 the look follows Value: 0 is drawn pressed whatever was asked, and otherwise
  // anything but ModeOver is drawn up. So Value 1 with a request for ModeDown paints ModeUp.
  if (style_ == 1) {
    if (value_ == 0) {
      mode = ModeDown;
    } else if (mode != ModeOver) {
      mode = ModeUp;
    }
  }
  const bool focus = hasFocus_ && userMode;
  // The skin look needs both Appearance 2 and an Up skin, because SkinUp is the fallback for the
  // other skins.
  if (!IsSet(skinUp_) || appearance_ != 2) {
    DrawClassic(mode, focus);
  } else {
    DrawSkin(mode, focus);
  }
  // The icon must come before the caption, which is placed using the holder's position and width.
  // Both get the mode from here, not the Disabled or Focus that DrawSkin may switch to internally.
  DrawPicture(mode);
  DrawCaption(mode);
  host_.Refresh();
}

void ButtonEx::DrawClassic(std::int32_t mode, bool focus) {
  ButtonSurface& surface = host_.Surface();
  currentMode_ = mode;
  surface.SetBackStyle(1);
  const gdi::HDC dc = surface.hDC();
  gdi::RECT edge{0, 0, surface.ScaleWidth(), surface.ScaleHeight()};
  bool focusRectangle = focus;
  switch (mode) {
    case ModeDown:
      if (focus) {
        // BF_ADJUST in kFrameFlags shrinks the rectangle, so the second edge lands inside the
        // frame.
        gdi::DrawEdge(dc, &edge, gdi::BDR_OUTER, kFrameFlags);
        gdi::DrawEdge(dc, &edge, gdi::BDR_SUNKENOUTER, gdi::BF_RECT | gdi::BF_FLAT);
      } else {
        gdi::DrawEdge(dc, &edge, gdi::EDGE_SUNKEN, gdi::BF_RECT);
      }
      break;
    case ModeUp:
    case ModeOver:
      if (mode == ModeUp && appearance_ != 1) {
        focusRectangle = false;  // the flat look shows nothing at rest
        break;
      }
      if (focus) gdi::DrawEdge(dc, &edge, gdi::BDR_OUTER, kFrameFlags);
      gdi::DrawEdge(dc, &edge, gdi::EDGE_RAISED, gdi::BF_RECT);
      break;
    default:
      break;  // face only
  }
  if (focusRectangle) {
    // Inset by 4 pixels on each side: an 80 x 24 surface gives 4, 4, 76, 20.
    const gdi::RECT dotted{4, 4, surface.ScaleWidth() - 4, surface.ScaleHeight() - 4};
    const std::uint32_t kept = surface.ForeColor();
    surface.SetForeColor(0);
    gdi::DrawFocusRect(dc, &dotted);
    surface.SetForeColor(kept);
  }
}

void ButtonEx::DrawSkin(std::int32_t mode, bool focus) {
  ButtonSurface& surface = host_.Surface();
  currentMode_ = mode;
  // Being disabled overrides any requested mode and is recorded as the current one.
  // SetEnabled(true) sets it back to ModeUp.
  if (!enabled_) {
    mode = ModeDisabled;
    currentMode_ = ModeDisabled;
  } else if (focus && mode == ModeUp) {
    mode = ModeFocus;  // chooses the skin only; CurrentMode stays Up
  }
  surface.SetBackStyle(0);
  const PictureRef* skin = &skinUp_;
  switch (mode) {
    case ModeDown:
      skin = &Either(skinDown_, skinUp_);
      break;
    case ModeOver:
      skin = &Either(skinOver_, skinUp_);
      break;
    case ModeDisabled:
      skin = &Either(skinDisabled_, skinUp_);
      break;
    case ModeFocus:
      skin = &Either(skinFocus_, skinUp_);
      break;
    default:
      break;
  }
  // Keep the picture alive across the nested redraw that resizing causes.
  const PictureRef chosen = *skin;
  surface.SetBackgroundPicture(chosen);
  // The pointer is not null here, since Redraw requires skinUp_ and the other skins fall back to
  // it. Without an image the control keeps its size and gets no mask.
  if (!chosen->HasImage()) return;
  surface.SetMaskPicture(chosen);
  // 1.76, not the exact 2540 / 1440: the size the control has always taken.
  host_.SetWidth(static_cast<float>(chosen->himetricWidth / 1.76));
  // Each size setter may repaint through OnResize before it returns. A nested pass with the same
  // picture asks for the same size, which the host ignores, and that ends the recursion.
  host_.SetHeight(static_cast<float>(chosen->himetricHeight / 1.76));
}

void ButtonEx::DrawPicture(std::int32_t mode) {
  const PictureRef* icon = &picture_;
  switch (mode) {
    case ModeDown:
      icon = &Either(pictureDown_, picture_);
      break;
    case ModeOver:
      icon = &Either(pictureOver_, picture_);
      break;
    case ModeDisabled:
      icon = &Either(pictureDisabled_, picture_);
      break;
    case ModeFocus:
      icon = &Either(pictureFocus_, picture_);
      break;
    default:
      break;
  }
  IconHolder& holder = *imgPicture_;
  holder.SetPicture(*icon);
  if (!holder.HoldsImage()) return;

  const ButtonSurface& surface = host_.Surface();
  int margin = appearance_ == 2 ? 0 : 6;
  // Integer halves, then held to the margin: height 24 and a 16-pixel icon give 12 - 8 = 4, raised
  // to 6 in the classic look, or 7 when pressed. The offsets are added after this limit, so they
  // can move the icon past it.
  int top = surface.ScaleHeight() / 2 - holder.Height() / 2;
  if (top < margin) top = margin;
  if (mode == ModeDown) {
    ++margin;
    ++top;
  }
  holder.left = margin + pictureOffsetX_;
  holder.top = top + pictureOffsetY_;

  // A disabled button's icon is greyed in ModeUp even when HighlightPicture is off.
  const bool highlighted =
      (highlightPicture_ && (mode == ModeDown || mode == ModeOver)) || (mode == ModeUp && !enabled_);
  if (highlighted) {
    // The scratch surfaces grow to hold an icon larger than their designed size.
    pictTempDestination_->EnsureSize(holder.Width(), holder.Height());
    pictTempHighlight_->EnsureSize(holder.Width(), holder.Height());
    DrawHighlighted(holder.Surface(), host_.Surface(), *pictTempDestination_, *pictTempHighlight_,
                    enabled_ ? highlightColor_ : kSystemGrayText, holder.left, holder.top, 0, 0, holder.Width(),
                    holder.Height(), false);
  } else {
    DrawTransparent(host_.Surface().hDC(), holder.Surface(), gdi::POINT{holder.left, holder.top}, gdi::POINT{0, 0},
                    holder.Width(), holder.Height(), transparentColor_);
  }
}

void ButtonEx::DrawCaption(std::int32_t mode) {
  ButtonSurface& surface = host_.Surface();
  const bool highlighted = mode == ModeOver || (mode == ModeDown && lastHoverEvent_ != "MouseExit");
  surface.SetForeColor(highlighted ? highlightColor_ : foreColor_);
  // Cancels the pixel DrawPicture added to a pressed icon, so the caption moves by just the one
  // added below. On a width of 80 with a 16-pixel icon at 6, the icon's right edge counts as 22
  // both at rest and pressed.
  const int pressedShift = IsSet(picture_) && mode == ModeDown ? -1 : 0;
  const int textWidth = surface.TextWidth(caption_);
  const int textHeight = surface.TextHeight(caption_);
  const IconHolder& holder = *imgPicture_;
  int x;
  if (holder.HoldsImage()) {
    // Centred between the icon's right edge and the control's.
    const int iconRight = holder.left + pressedShift + holder.Width();
    x = (surface.ScaleWidth() + iconRight) / 2 - textWidth / 2;
  } else {
    x = surface.ScaleWidth() / 2 - textWidth / 2 + pressedShift;
  }
  int y = surface.ScaleHeight() / 2 - textHeight / 2;
  if (mode == ModeDown) {
    ++x;
    ++y;
  }
  // Prefix text underlines the character after a single "&", matching the access key SetCaption
  // looks for.
  gdi::UINT flags = gdi::DST_PREFIXTEXT;
  if (!enabled_) flags |= gdi::DSS_DISABLED;
  if (rightToLeft_) flags |= gdi::DSS_RIGHT;
  gdi::DrawStateA(surface.hDC(), nullptr, caption_, x + captionOffsetX_, y + captionOffsetY_, 0, 0, flags);
}

}  // namespace orvanta
