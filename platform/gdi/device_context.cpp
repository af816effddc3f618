/*
 * Implements memory contexts and the drawing state they carry. A context counts itself in the
 * selections of each object it holds; construction, Swap and destruction keep those counts in
 * step, and both bitmap selection here and DeleteObject decide by them.
 */
#include "platform/gdi/gdi_objects.h"

namespace orvanta::gdi {
namespace detail {

Dc::Dc() : bitmap(StockBitmap()), brush(StockWhiteBrush()), font(StockFont()) {
  ++bitmap->selections;
  ++brush->selections;
  ++font->selections;
}

Dc::~Dc() {
  // Gives back the counts taken in the constructor or by Swap; without this, DeleteObject would go
  // on refusing the objects.
  --bitmap->selections;
  --brush->selections;
  --font->selections;
}

BitmapObject* StockBitmap() {
  static BitmapObject* stock = [] {
    auto* made = new BitmapObject(1, 1, true);  // lives for the process
    made->stock = true;
    return made;
  }();
  return stock;
}

BrushObject* StockWhiteBrush() {
  static BrushObject* stock = [] {
    auto* made = new BrushObject(0xFFFFFF);
    made->stock = true;
    return made;
  }();
  return stock;
}

}  // namespace detail

namespace {

// Swaps the object a context holds, keeping the selection counts right.
template <typename T>
T* Swap(T*& slot, T* replacement) {
  T* old = slot;
  // Selecting the brush or font already held lowers and raises the same count, which leaves it
  // unchanged.
  --old->selections;
  ++replacement->selections;
  slot = replacement;
  return old;
}

}  // namespace

HDC CreateCompatibleDC(HDC) {
  // The argument is ignored: a new context starts from the stock objects whatever is passed.
  return new detail::Dc();
}

bool DeleteDC(HDC hdc) {
  if (!hdc) return false;
  delete detail::ToDc(hdc);
  return true;
}

HBITMAP SelectObject(HDC hdc, HBITMAP bitmap) {
  if (!hdc || !bitmap) return nullptr;
  auto* object = static_cast<detail::BitmapObject*>(bitmap);
  detail::Dc* dc = detail::ToDc(hdc);
  // Must precede the next test, which would refuse the bitmap already held here because its count
  // is 1.
  if (object == dc->bitmap) return bitmap;
  // A bitmap can be drawn on through one context at a time.
  if (!object->stock && object->selections > 0) return nullptr;
  return Swap(dc->bitmap, object);
}

HBRUSH SelectObject(HDC hdc, HBRUSH brush) {
  if (!hdc || !brush) return nullptr;
  return Swap(detail::ToDc(hdc)->brush, static_cast<detail::BrushObject*>(brush));
}

HFONT SelectObject(HDC hdc, HFONT font) {
  if (!hdc || !font) return nullptr;
  return Swap(detail::ToDc(hdc)->font, static_cast<detail::FontObject*>(font));
}

COLORREF SetBkColor(HDC hdc, COLORREF colour) {
  if (!hdc) return CLR_INVALID;
  COLORREF old = detail::ToDc(hdc)->bkColour;
  // Cut to 24 bits, a colour set here can never equal CLR_INVALID.
  detail::ToDc(hdc)->bkColour = colour & 0x00FFFFFF;
  return old;
}

COLORREF GetBkColor(HDC hdc) {
  return hdc ? detail::ToDc(hdc)->bkColour : CLR_INVALID;
}

COLORREF SetTextColor(HDC hdc, COLORREF colour) {
  if (!hdc) return CLR_INVALID;
  COLORREF old = detail::ToDc(hdc)->textColour;
  detail::ToDc(hdc)->textColour = colour & 0x00FFFFFF;
  return old;
}

COLORREF GetTextColor(HDC hdc) {
  return hdc ? detail::ToDc(hdc)->textColour : CLR_INVALID;
}

int SetBkMode(HDC hdc, int mode) {
  // Zero is neither mode (1 or 2), so it marks failure, and the mode in force stays.
  if (!hdc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  int old = detail::ToDc(hdc)->bkMode;
  detail::ToDc(hdc)->bkMode = mode;
  return old;
}

int GetBkMode(HDC hdc) {
  return hdc ? detail::ToDc(hdc)->bkMode : 0;
}

}  // namespace orvanta::gdi
