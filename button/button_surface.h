#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "button/button_font.h"
#include "button/picture.h"
#include "button/raster_ops.h"
#include "platform/gdi/gdi.h"

namespace orvanta {

// A drawing surface of the control: the persistent image of the control's own
// window, or one of its hidden picture boxes. It owns a true-colour gdi
// context whose background and text colours are the surface's back and fore
// colours, with the surface's font selected and transparent text cells.
//
// The background picture is painted into the image at the top-left corner,
// unscaled, when it is set and on every Cls; whatever is drawn afterwards lies
// on top of it. The host shows the image as it is and, while the back style
// is see-through (0) and a mask picture is set, takes its shape from the mask
// picture: pixels of the mask colour are see-through.
class ButtonSurface : public RasterSurface {
 public:
  // Picture-box colours: button face behind button text.
  ButtonSurface(int width, int height);
  ~ButtonSurface() override;
  ButtonSurface(const ButtonSurface&) = delete;
  ButtonSurface& operator=(const ButtonSurface&) = delete;

  gdi::HDC hDC() override { return dc_; }
  // The image is off-screen; the control asks its host to show it after each
  // redraw (ButtonHost::Refresh).
  void Refresh() override {}
  void SetBackColor(std::uint32_t oleColour) override;

  int ScaleWidth() const { return width_; }
  int ScaleHeight() const { return height_; }
  // Device pixels per pixel of the image (see gdi's device scale): the
  // control draws in pixels, the image holds DeviceScale() x DeviceScale()
  // device pixels for each, and captions come out at the device resolution.
  int DeviceScale() const { return deviceScale_; }
  // A new scale starts from a cleared image. False, with the scale kept,
  // for a scale the raster layer does not take.
  bool SetDeviceScale(int scale);
  // A new size starts from a cleared image.
  void Resize(int width, int height);
  // Grows the surface to at least width x height, keeping its pixels.
  void EnsureSize(int width, int height);

  std::uint32_t BackColor() const { return backColor_; }
  std::uint32_t ForeColor() const { return foreColor_; }
  void SetForeColor(std::uint32_t oleColour);
  const ButtonFont& Font() const { return font_; }
  void SetFont(const ButtonFont& font);
  bool RightToLeft() const { return rightToLeft_; }
  void SetRightToLeft(bool rightToLeft) { rightToLeft_ = rightToLeft; }

  int BackStyle() const { return backStyle_; }  // 1 opaque, 0 see-through
  void SetBackStyle(int backStyle) { backStyle_ = backStyle; }
  const PictureRef& BackgroundPicture() const { return picture_; }
  void SetBackgroundPicture(const PictureRef& picture);
  const PictureRef& MaskPicture() const { return maskPicture_; }
  void SetMaskPicture(const PictureRef& picture) { maskPicture_ = picture; }
  std::uint32_t MaskColor() const { return maskColor_; }
  void SetMaskColor(std::uint32_t oleColour) { maskColor_ = oleColour; }

  // Clears the image to the back colour and paints the background picture.
  void Cls();
  // Size of the text as written ("&" included) in the surface's font.
  int TextWidth(std::string_view text) const;
  int TextHeight(std::string_view text) const;

  // The image's device pixels, 0xFFRRGGBB, rows top to bottom, Stride()
  // pixels apart: ScaleWidth() x ScaleHeight() times DeviceScale().
  const std::uint32_t* Pixels() const;
  int Stride() const;
  gdi::COLORREF PixelAt(int x, int y) const { return gdi::GetPixel(dc_, x, y); }

 private:
  void PaintPicture(const Picture& picture);
  // Selects `replacement` as the image and frees the old one.
  void Adopt(gdi::HBITMAP replacement);

  gdi::HDC dc_ = nullptr;
  gdi::HBITMAP bitmap_ = nullptr;
  gdi::HBITMAP initialBitmap_ = nullptr;
  gdi::HFONT gdiFont_ = nullptr;
  gdi::HFONT initialFont_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  int deviceScale_ = 1;
  std::uint32_t backColor_ = 0x8000000F;
  std::uint32_t foreColor_ = 0x80000012;
  ButtonFont font_;
  bool rightToLeft_ = false;
  int backStyle_ = 1;
  PictureRef picture_;
  PictureRef maskPicture_;
  std::uint32_t maskColor_ = 0;
};

// The device scale of an image shown at `devicePixelRatio`: the ratio itself
// when it is whole, else the next whole number above it, so the image is
// made down to the screen rather than up (1.25 and 1.5 give 2). At least 1,
// at most gdi::kMaxDeviceScale; 1 for a ratio that is not a number.
int DeviceScaleFor(double devicePixelRatio);

// Pixels of a picture ready for a gdi bitmap (0x00RRGGBB): each pixel laid
// over `background` by its alpha, as the runtime renders icons and cursors
// onto a picture box.
std::vector<std::uint32_t> PictureOnBackground(const Picture& picture, gdi::COLORREF background);

}  // namespace orvanta
