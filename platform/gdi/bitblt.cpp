#include <algorithm>

#include "platform/gdi/gdi_objects.h"

namespace orvanta::gdi {
namespace {

using detail::BitmapObject;
using detail::Dc;

constexpr std::uint32_t kRgb = 0x00FFFFFF;

bool KnownRop(DWORD rop) {
  return rop == SRCCOPY || rop == NOTSRCCOPY || rop == SRCAND || rop == SRCINVERT;
}

// The raster code applied to one pixel value; `bits` masks the value's
// meaningful bits (24 for colour, 1 for monochrome).
std::uint32_t Apply(DWORD rop, std::uint32_t s, std::uint32_t d, std::uint32_t bits) {
  switch (rop) {
    case SRCCOPY:
      return s & bits;
    case NOTSRCCOPY:
      return ~s & bits;
    case SRCAND:
      return s & d & bits;
    default:
      return (s ^ d) & bits;  // SRCINVERT
  }
}

// Turns source pixel values into destination values by the conversion rules
// between colour and monochrome surfaces.
class Converter {
 public:
  Converter(const Dc& src, const Dc& dst)
      : srcMono_(src.bitmap->mono),
        dstMono_(dst.bitmap->mono),
        srcBk_(detail::ToPixel(src.bkColour) & kRgb),
        dstBk_(detail::ToPixel(dst.bkColour)),
        dstText_(detail::ToPixel(dst.textColour)) {}

  std::uint32_t operator()(std::uint32_t s) const {
    if (srcMono_ == dstMono_) return s;
    if (dstMono_) return (s & kRgb) == srcBk_ ? 1u : 0u;
    return s ? dstBk_ : dstText_;
  }

 private:
  bool srcMono_, dstMono_;
  std::uint32_t srcBk_, dstBk_, dstText_;
};

}  // namespace

bool BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
  if (!dst || !src || !KnownRop(rop)) return false;
  Dc& to = *detail::ToDc(dst);
  Dc& from = *detail::ToDc(src);
  BitmapObject& target = *to.bitmap;
  BitmapObject& source = *from.bitmap;

  // Clip to both surfaces, in logical pixels (64-bit so that far-off
  // coordinates cannot overflow).
  const long long col0 = std::max({0LL, -(long long)x, -(long long)srcX});
  const long long col1 =
      std::min({(long long)width, (long long)target.LogicalWidth() - x, (long long)source.LogicalWidth() - srcX});
  const long long row0 = std::max({0LL, -(long long)y, -(long long)srcY});
  const long long row1 =
      std::min({(long long)height, (long long)target.LogicalHeight() - y, (long long)source.LogicalHeight() - srcY});
  if (col0 >= col1 || row0 >= row1) return true;

  // The same rectangle in each bitmap's device pixels. Each destination
  // device pixel takes the source device pixel at the same place in the
  // rectangle, the nearest one when the scales differ.
  const int toScale = target.scale, fromScale = source.scale;
  const int cols = int(col1 - col0) * toScale;
  const int rows = int(row1 - row0) * toScale;
  const int toX = (x + int(col0)) * toScale, toY = (y + int(row0)) * toScale;
  const int fromX = (srcX + int(col0)) * fromScale, fromY = (srcY + int(row0)) * fromScale;
  std::vector<int> sourceColumn(static_cast<std::size_t>(cols)), sourceRow(static_cast<std::size_t>(rows));
  for (int c = 0; c < cols; ++c) sourceColumn[std::size_t(c)] = fromX + int((long long)c * fromScale / toScale);
  for (int r = 0; r < rows; ++r) sourceRow[std::size_t(r)] = fromY + int((long long)r * fromScale / toScale);

  const Converter convert(from, to);
  const std::uint32_t bits = target.mono ? 1u : kRgb;
  const std::uint32_t fill = target.mono ? 0u : detail::kOpaque;

  // Read the whole source rectangle first: source and destination may be the
  // same bitmap, overlapping.
  std::vector<std::uint32_t> input(std::size_t(cols) * std::size_t(rows));
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      input[std::size_t(r) * std::size_t(cols) + std::size_t(c)] =
          convert(source.At(sourceColumn[std::size_t(c)], sourceRow[std::size_t(r)]));
    }
  }
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      std::uint32_t& d = target.At(toX + c, toY + r);
      d = fill | Apply(rop, input[std::size_t(r) * std::size_t(cols) + std::size_t(c)], d, bits);
    }
  }
  return true;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
  if (!hdc) return CLR_INVALID;
  BitmapObject& bitmap = *detail::ToDc(hdc)->bitmap;
  if (!bitmap.ContainsLogical(x, y)) return CLR_INVALID;
  const std::uint32_t value = bitmap.TopLeftOf(x, y);
  if (bitmap.mono) return value ? 0xFFFFFF : 0x000000;
  return detail::ToColorref(value);
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour) {
  if (!hdc) return CLR_INVALID;
  BitmapObject& bitmap = *detail::ToDc(hdc)->bitmap;
  if (!bitmap.ContainsLogical(x, y)) return CLR_INVALID;
  const std::uint32_t value = detail::DeviceValue(bitmap, colour & kRgb);
  bitmap.ForBlock(x, y, [value](std::uint32_t& pixel) { pixel = value; });
  return GetPixel(hdc, x, y);
}

HBRUSH CreateSolidBrush(COLORREF colour) {
  return new detail::BrushObject(colour & kRgb);
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  if (!hdc || !rect || !brush) return 0;
  BitmapObject& bitmap = *detail::ToDc(hdc)->bitmap;
  const std::uint32_t value = detail::DeviceValue(bitmap, static_cast<detail::BrushObject*>(brush)->colour);
  // Clipped in logical pixels, filled in device pixels.
  const int left = std::clamp<LONG>(rect->left, 0, bitmap.LogicalWidth()) * bitmap.scale;
  const int right = std::clamp<LONG>(rect->right, 0, bitmap.LogicalWidth()) * bitmap.scale;
  const int top = std::clamp<LONG>(rect->top, 0, bitmap.LogicalHeight()) * bitmap.scale;
  const int bottom = std::clamp<LONG>(rect->bottom, 0, bitmap.LogicalHeight()) * bitmap.scale;
  for (int py = top; py < bottom; ++py) {
    for (int px = left; px < right; ++px) bitmap.At(px, py) = value;
  }
  return 1;
}

}  // namespace orvanta::gdi
