#pragma once

#include <cstdint>
#include <string>

#include "button/button_surface.h"
#include "button/picture.h"

namespace orvanta {

// `imgPicture`: the hidden picture box that holds the icon of the current
// mode at its top-left corner. It takes the size of a picture with an image,
// so the icon is always drawn whole. Left and Top place the icon on the
// control. The control also passes it some of its own settings; being
// hidden, it shows none of them.
class IconHolder {
 public:
  IconHolder() : surface_(81, 33) {}

  ButtonSurface& Surface() { return surface_; }
  const ButtonSurface& Surface() const { return surface_; }
  int Width() const { return surface_.ScaleWidth(); }
  int Height() const { return surface_.ScaleHeight(); }

  const PictureRef& Picture() const { return picture_; }
  void SetPicture(const PictureRef& picture) {
    // Its pixels stay in place between redraws (a new back colour repaints
    // them), so holding the same picture again costs nothing.
    if (picture == picture_) return;
    picture_ = picture;
    if (picture && picture->HasImage()) {
      surface_.SetBackgroundPicture(nullptr);
      surface_.Resize(picture->width, picture->height);
    }
    surface_.SetBackgroundPicture(picture);
  }
  bool HoldsImage() const { return picture_ && picture_->HasImage(); }

  int left = 0;
  int top = 0;
  // Settings passed on by the control's setters.
  bool enabled = true;
  PictureRef mouseIcon;
  std::int16_t mousePointer = 0;
  std::string toolTipText;
  std::int32_t whatsThisHelpID = 0;

 private:
  ButtonSurface surface_;
  PictureRef picture_;
};

}  // namespace orvanta
