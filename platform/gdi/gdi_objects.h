#pragma once

// The objects behind the handles of gdi.h. Private to the raster layer.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi/gdi.h"

class QFont;

namespace orvanta::gdi::detail {

// Bookkeeping shared by bitmaps, brushes and fonts: how many contexts hold
// the object, and whether it is a stock object that is never freed.
struct Tracked {
  int selections = 0;
  bool stock = false;
};

// A bitmap of width x height device pixels. With a device scale above 1 each
// of its logical pixels is a scale x scale block of device pixels; the
// drawing functions take logical coordinates and paint whole blocks, only
// text is drawn at the device resolution.
struct BitmapObject final : Bitmap, Tracked {
  BitmapObject(int w, int h, bool isMono, int deviceScale = 1);
  int width;
  int height;
  bool mono;
  int scale;
  // Colour: 0xFFRRGGBB. Monochrome: 0 (black) or 1 (white).
  std::vector<std::uint32_t> pixels;

  // Device pixels.
  std::uint32_t& At(int x, int y) { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

  // Logical pixels.
  int LogicalWidth() const { return width / scale; }
  int LogicalHeight() const { return height / scale; }
  bool ContainsLogical(int x, int y) const { return x >= 0 && y >= 0 && x < LogicalWidth() && y < LogicalHeight(); }
  // The device pixel at the top-left of logical pixel (x, y).
  std::uint32_t& TopLeftOf(int x, int y) { return At(x * scale, y * scale); }
  // Calls `change` on every device pixel of logical pixel (x, y), which the
  // caller has checked lies on the bitmap.
  template <typename Change>
  void ForBlock(int x, int y, Change change) {
    for (int dy = 0; dy < scale; ++dy) {
      for (int dx = 0; dx < scale; ++dx) change(At(x * scale + dx, y * scale + dy));
    }
  }
};

struct BrushObject final : Brush, Tracked {
  explicit BrushObject(COLORREF c) : colour(c) {}
  COLORREF colour;
};

struct FontObject final : Font, Tracked {
  explicit FontObject(const LOGFONTA& d);
  ~FontObject() override;
  LOGFONTA desc;
  // Built on first use; text is the only user.
  std::unique_ptr<QFont> qfont;
};

struct Dc final : DeviceContext {
  Dc();
  ~Dc() override;
  BitmapObject* bitmap;
  BrushObject* brush;
  FontObject* font;
  COLORREF bkColour = 0xFFFFFF;
  COLORREF textColour = 0x000000;
  int bkMode = OPAQUE;
};

inline Dc* ToDc(HDC hdc) {
  return static_cast<Dc*>(hdc);
}

BitmapObject* StockBitmap();
FontObject* StockFont();
BrushObject* StockWhiteBrush();

// Pixel values as a bitmap of either kind stores them.
constexpr std::uint32_t kOpaque = 0xFF000000;
constexpr std::uint32_t ToPixel(COLORREF c) {
  return kOpaque | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr COLORREF ToColorref(std::uint32_t p) {
  return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
}
// A colour as a monochrome surface shows it: white when bright enough.
constexpr std::uint32_t ToMonoBit(COLORREF c) {
  return (GetRValue(c) + GetGValue(c) + GetBValue(c)) >= 3 * 128 ? 1u : 0u;
}
// The value `colour` takes in `bitmap`.
inline std::uint32_t DeviceValue(const BitmapObject& bitmap, COLORREF colour) {
  return bitmap.mono ? ToMonoBit(colour) : ToPixel(colour);
}

}  // namespace orvanta::gdi::detail
