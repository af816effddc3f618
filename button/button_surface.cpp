/*
 * Keeps an off-screen image in a memory device context and redraws it from a back colour and an
 * optional picture. The constructor sets up the context, bitmap and font, and later calls swap one
 * of these or change a colour. Replacement bitmaps go through one helper that selects the new one
 * before freeing the old. Changing the back colour, size or device scale ends in a clear, which
 * drops earlier drawing, whereas growing the surface copies the old pixels across. Sizes are
 * counted in logical pixels, and the bitmap holds a square block of device pixels for each.
 */
#include "button/button_surface.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace orvanta {
namespace {

gdi::HBITMAP NewImage(int width, int height, int deviceScale) {
  // Sizes below 1 are raised so that there is a bitmap to select; the surface still records the
  // size it was asked for.
  return gdi::CreateScaledBitmap(nullptr, std::max(width, 1), std::max(height, 1), deviceScale);
}

gdi::LOGFONTA ToLogFont(const ButtonFont& font) {
  gdi::LOGFONTA log;
  // Points become pixels at 96 dpi: 9 points give 9 * 96 / 72 = 12, stored as -12. The minus sign
  // asks GDI for character height rather than cell height.
  log.lfHeight = -static_cast<gdi::LONG>(std::lround(font.size * 96.0 / 72.0));
  log.lfWeight = font.weight;
  log.lfItalic = font.italic;
  log.lfUnderline = font.underline;
  log.lfStrikeOut = font.strikethrough;
  log.lfCharSet = static_cast<gdi::BYTE>(font.charset);
  log.lfFaceName = font.face;
  return log;
}

}  // namespace

int DeviceScaleFor(double devicePixelRatio) {
  // A little slack, so that a ratio of 2 computed as 2.0000001 stays 2.
  constexpr double kSlack = 1e-3;
  if (!(devicePixelRatio > 1 + kSlack)) return 1;  // also NaN
  // The cap comes before the conversion to int, so an infinite or huge ratio never reaches the
  // cast.
  if (devicePixelRatio >= gdi::kMaxDeviceScale) return gdi::kMaxDeviceScale;
  return int(std::ceil(devicePixelRatio - kSlack));
}

std::vector<std::uint32_t> PictureOnBackground(const Picture& picture, gdi::COLORREF background) {
  // A COLORREF has red in its lowest byte while the picture's pixels have blue there, so the
  // channels are taken apart and put back in the other order.
  const std::uint32_t backR = gdi::GetRValue(background), backG = gdi::GetGValue(background),
                      backB = gdi::GetBValue(background);
  std::vector<std::uint32_t> pixels(picture.argb.size());
  std::transform(picture.argb.begin(), picture.argb.end(), pixels.begin(), [&](std::uint32_t argb) {
    const std::uint32_t alpha = argb >> 24;
    if (alpha == 0xFF) return argb & 0x00FFFFFF;
    auto mix = [&](std::uint32_t front, std::uint32_t back) {
      // Adding 127 rounds the division to nearest. Front 200 at alpha 128 over back 100 gives
      // (25600 + 12700 + 127) / 255 = 150.
      return (front * alpha + back * (255 - alpha) + 127) / 255;
    };
    return (mix((argb >> 16) & 0xFF, backR) << 16) | (mix((argb >> 8) & 0xFF, backG) << 8) | mix(argb & 0xFF, backB);
  });
  return pixels;
}

ButtonSurface::ButtonSurface(int width, int height) : width_(width), height_(height) {
  dc_ = gdi::CreateCompatibleDC(nullptr);
  bitmap_ = NewImage(width, height, deviceScale_);
  // The context's original bitmap and font are remembered because the destructor must select them
  // back.
  initialBitmap_ = gdi::SelectObject(dc_, bitmap_);
  gdi::SetBkMode(dc_, gdi::TRANSPARENT);
  const gdi::LOGFONTA log = ToLogFont(font_);
  gdiFont_ = gdi::CreateFontIndirectA(&log);
  initialFont_ = gdi::SelectObject(dc_, gdiFont_);
  gdi::SetTextColor(dc_, gdi::TranslateColor(foreColor_));
  // Comes last because it clears the image, which needs the bitmap already selected.
  SetBackColor(backColor_);
}

ButtonSurface::~ButtonSurface() {
  // GDI does not delete a bitmap or font properly while a context has it selected, so the
  // originals go back in before anything is freed.
  gdi::SelectObject(dc_, initialFont_);
  gdi::SelectObject(dc_, initialBitmap_);
  gdi::DeleteObject(gdiFont_);
  gdi::DeleteObject(bitmap_);
  gdi::DeleteDC(dc_);
}

void ButtonSurface::SetBackColor(std::uint32_t oleColour) {
  backColor_ = oleColour;
  gdi::SetBkColor(dc_, gdi::TranslateColor(oleColour));
  Cls();
}

void ButtonSurface::SetForeColor(std::uint32_t oleColour) {
  foreColor_ = oleColour;
  gdi::SetTextColor(dc_, gdi::TranslateColor(oleColour));
}

void ButtonSurface::SetFont(const ButtonFont& font) {
  font_ = font;
  const gdi::LOGFONTA log = ToLogFont(font);
  const gdi::HFONT replacement = gdi::CreateFontIndirectA(&log);
  // The new font is selected first, so the old one is free of the context when it is deleted.
  gdi::SelectObject(dc_, replacement);
  gdi::DeleteObject(gdiFont_);
  gdiFont_ = replacement;
}

void ButtonSurface::Adopt(gdi::HBITMAP replacement) {
  gdi::SelectObject(dc_, replacement);
  gdi::DeleteObject(bitmap_);
  bitmap_ = replacement;
}

void ButtonSurface::Resize(int width, int height) {
  Adopt(NewImage(width, height, deviceScale_));
  // The new size must be stored before Cls, which fills exactly width_ x height_.
  width_ = width;
  height_ = height;
  Cls();
}

bool ButtonSurface::SetDeviceScale(int scale) {
  if (scale == deviceScale_) return true;
  const gdi::HBITMAP replacement = NewImage(width_, height_, scale);
  // Checked before anything changes, so a refused scale leaves the old image and scale in use.
  if (!replacement) return false;
  Adopt(replacement);
  deviceScale_ = scale;
  Cls();
  return true;
}

void ButtonSurface::EnsureSize(int width, int height) {
  if (width <= width_ && height <= height_) return;
  // Each side grows on its own and neither shrinks: an 80 x 24 surface asked for 60 x 30 becomes
  // 80 x 30.
  const int newWidth = std::max(width, width_), newHeight = std::max(height, height_);
  const gdi::HBITMAP replacement = NewImage(newWidth, newHeight, deviceScale_);
  const gdi::HDC copy = gdi::CreateCompatibleDC(dc_);
  const gdi::HBITMAP kept = gdi::SelectObject(copy, replacement);
  const gdi::RECT all{0, 0, newWidth, newHeight};
  const gdi::HBRUSH back = gdi::CreateSolidBrush(gdi::TranslateColor(backColor_));
  // Fills the whole new image so that the added strips show the back colour; the old pixels are
  // then copied over the top-left part. The background picture is not painted again.
  gdi::FillRect(copy, &all, back);
  gdi::DeleteObject(back);
  gdi::BitBlt(copy, 0, 0, width_, height_, dc_, 0, 0, gdi::SRCCOPY);
  // A bitmap can be selected into one context at a time, so the temporary one lets go of it before
  // Adopt selects it into dc_.
  gdi::SelectObject(copy, kept);
  gdi::DeleteDC(copy);
  Adopt(replacement);
  width_ = newWidth;
  height_ = newHeight;
}

void ButtonSurface::SetBackgroundPicture(const PictureRef& picture) {
  picture_ = picture;
  // With no picture or an empty one nothing is redrawn, so an earlier picture's pixels stay until
  // the next Cls.
  if (picture_ && picture_->HasImage()) PaintPicture(*picture_);
}

void ButtonSurface::Cls() {
  const gdi::RECT all{0, 0, width_, height_};
  const gdi::HBRUSH back = gdi::CreateSolidBrush(gdi::TranslateColor(backColor_));
  gdi::FillRect(dc_, &all, back);
  gdi::DeleteObject(back);
  if (picture_ && picture_->HasImage()) PaintPicture(*picture_);
}

void ButtonSurface::PaintPicture(const Picture& picture) {
  // Alpha is resolved against the back colour, not against what is already drawn, so the copy
  // below can overwrite the pixels outright.
  const auto pixels = PictureOnBackground(picture, gdi::TranslateColor(backColor_));
  const gdi::HBITMAP image = gdi::CreateBitmap(picture.width, picture.height, 1, 32, pixels.data());
  const gdi::HDC source = gdi::CreateCompatibleDC(dc_);
  const gdi::HBITMAP kept = gdi::SelectObject(source, image);
  gdi::BitBlt(dc_, 0, 0, picture.width, picture.height, source, 0, 0, gdi::SRCCOPY);
  gdi::SelectObject(source, kept);
  gdi::DeleteObject(image);
  gdi::DeleteDC(source);
}

int ButtonSurface::TextWidth(std::string_view text) const {
  gdi::SIZE size;
  gdi::GetTextExtentPoint32A(dc_, text, &size);
  return size.cx;
}

int ButtonSurface::TextHeight(std::string_view text) const {
  gdi::SIZE size;
  gdi::GetTextExtentPoint32A(dc_, text, &size);
  return size.cy;
}

// The pointer refers to the current bitmap's own memory, so Resize, EnsureSize or a change of
// device scale makes it stale.
const std::uint32_t* ButtonSurface::Pixels() const {
  gdi::BITMAP description;
  gdi::GetObject(bitmap_, sizeof description, &description);
  return static_cast<const std::uint32_t*>(description.bmBits);
}

int ButtonSurface::Stride() const {
  gdi::BITMAP description;
  gdi::GetObject(bitmap_, sizeof description, &description);
  // The bitmap reports its row length in bytes; at four bytes a pixel this gives device pixels.
  return description.bmWidthBytes / 4;
}

}  // namespace orvanta
