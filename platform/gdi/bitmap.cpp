/*
 * Creates, describes and frees bitmaps. Creation checks the size first, then allocates a
 * BitmapObject with one entry in pixels per device pixel, monochrome included; packed 1-bit rows
 * exist only in the caller's input. DeleteObject depends on the selection counts that the device
 * contexts keep.
 */
#include <cstring>

#include "platform/gdi/gdi_objects.h"

namespace orvanta::gdi {
namespace detail {

// The pixel count reads the members width and height, already multiplied by the scale, so both
// must be declared before pixels.
BitmapObject::BitmapObject(int w, int h, bool isMono, int deviceScale)
    : width(w * deviceScale),
      height(h * deviceScale),
      mono(isMono),
      scale(deviceScale),
      pixels(std::size_t(width) * std::size_t(height), isMono ? 0u : kOpaque) {}

}  // namespace detail

namespace {

// Larger requests fail rather than exhaust memory (256 Mi pixels).
constexpr long long kMaxPixels = 1LL << 28;

bool ValidSize(int width, int height, int scale = 1) {
  if (width < 0 || height < 0 || scale < 1 || scale > kMaxDeviceScale) return false;
  // The unscaled product is tested first so that the scaled one cannot overflow: at most 2^28 * 8
  // * 8 = 2^34.
  const long long logical = (long long)width * height;
  return logical <= kMaxPixels && logical * scale * scale <= kMaxPixels;
}

void LoadColourBits(detail::BitmapObject& bitmap, const void* bits) {
  const auto* source = static_cast<const std::uint32_t*>(bits);
  for (std::size_t i = 0; i < bitmap.pixels.size(); ++i) {
    bitmap.pixels[i] = detail::kOpaque | (source[i] & 0x00FFFFFF);
  }
}

void LoadMonoBits(detail::BitmapObject& bitmap, const void* bits) {
  const auto* bytes = static_cast<const std::uint8_t*>(bits);
  // Rows are padded to 16-bit words: a width of 17 takes (17 + 15) / 16 * 2 = 4 bytes.
  const int rowBytes = (bitmap.width + 15) / 16 * 2;
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = 0; x < bitmap.width; ++x) {
      std::uint8_t byte = bytes[std::size_t(y) * std::size_t(rowBytes) + std::size_t(x / 8)];
      // Pixel x = 10 is in byte 1, shifted right by 7 - 2 = 5.
      bitmap.At(x, y) = (byte >> (7 - x % 8)) & 1u;
    }
  }
}

}  // namespace

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitCount, const void* bits) {
  if (planes != 1 || (bitCount != 1 && bitCount != 32) || !ValidSize(width, height)) {
    return nullptr;
  }
  if (width == 0 || height == 0) return new detail::BitmapObject(1, 1, true);
  auto* bitmap = new detail::BitmapObject(width, height, bitCount == 1);
  if (bits) {
    if (bitmap->mono) {
      LoadMonoBits(*bitmap, bits);
    } else {
      LoadColourBits(*bitmap, bits);
    }
  }
  return bitmap;
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
  return CreateScaledBitmap(hdc, width, height, hdc ? detail::ToDc(hdc)->bitmap->scale : 1);
}

HBITMAP CreateScaledBitmap(HDC hdc, int width, int height, int scale) {
  const bool mono = hdc && detail::ToDc(hdc)->bitmap->mono;
  if (!ValidSize(width, height, scale)) return nullptr;
  if (width == 0 || height == 0) return new detail::BitmapObject(1, 1, true);
  return new detail::BitmapObject(width, height, mono, scale);
}

int GetDeviceScale(HDC hdc) {
  return hdc ? detail::ToDc(hdc)->bitmap->scale : 0;
}

int GetObject(HGDIOBJ object, int size, void* out) {
  auto* bitmap = dynamic_cast<detail::BitmapObject*>(object);
  if (!bitmap || !out || size < int(sizeof(BITMAP))) return 0;
  BITMAP description;
  description.bmWidth = bitmap->width;
  description.bmHeight = bitmap->height;
  description.bmBitsPixel = bitmap->mono ? 1 : 32;
  description.bmWidthBytes = bitmap->mono ? (bitmap->width + 15) / 16 * 2 : bitmap->width * 4;
  // Points at the live pixels, not a copy, so it is valid only while the bitmap exists.
  description.bmBits = bitmap->mono ? nullptr : bitmap->pixels.data();
  std::memcpy(out, &description, sizeof description);
  return int(sizeof description);
}

bool DeleteObject(HGDIOBJ object) {
  auto* tracked = dynamic_cast<detail::Tracked*>(object);
  if (!tracked) return false;
  // Tested before the count, so a stock object reports success even while it is selected.
  if (tracked->stock) return true;
  if (tracked->selections > 0) return false;
  delete object;
  return true;
}

}  // namespace orvanta::gdi
