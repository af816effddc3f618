#include <array>

#include "platform/gdi/gdi_objects.h"

namespace orvanta::gdi {
namespace {

// Colour tables of the edge rings, indexed by the edge value's four border
// bits (outer in bits 0-1, inner in bits 2-3); -1 draws no line.
using Table = std::array<signed char, 16>;
constexpr signed char N = -1;
constexpr signed char HL = COLOR_BTNHIGHLIGHT, LT = COLOR_3DLIGHT, SH = COLOR_BTNSHADOW, DK = COLOR_3DDKSHADOW,
                      FR = COLOR_WINDOWFRAME, WN = COLOR_WINDOW, FC = COLOR_BTNFACE;

constexpr Table kLtInnerNormal = {N, N, N, N, N, HL, HL, N, N, DK, DK, N, N, N, N, N};
constexpr Table kLtOuterNormal = {N, LT, SH, N, HL, LT, SH, N, DK, LT, SH, N, N, LT, SH, N};
constexpr Table kRbInnerNormal = {N, N, N, N, N, SH, SH, N, N, LT, LT, N, N, N, N, N};
constexpr Table kRbOuterNormal = {N, DK, HL, N, SH, DK, HL, N, LT, DK, HL, N, N, DK, HL, N};
constexpr Table kLtInnerSoft = {N, N, N, N, N, LT, LT, N, N, SH, SH, N, N, N, N, N};
constexpr Table kLtOuterSoft = {N, HL, DK, N, LT, HL, DK, N, SH, HL, DK, N, N, HL, DK, N};
constexpr Table kOuterMono = {N, FR, FR, FR, WN, FR, FR, FR, WN, FR, FR, FR, WN, FR, FR, FR};
constexpr Table kInnerMono = {N, N, N, N, N, WN, WN, WN, N, WN, WN, WN, N, WN, WN, WN};
constexpr Table kOuterFlat = {N, SH, SH, SH, FC, SH, SH, SH, FC, SH, SH, SH, FC, SH, SH, SH};
constexpr Table kInnerFlat = {N, N, N, N, N, FC, FC, FC, N, FC, FC, FC, N, FC, FC, FC};

struct RingColours {
  int ltInner, ltOuter, rbInner, rbOuter;
};

RingColours ColoursFor(UINT edge, UINT flags) {
  const std::size_t i = edge & (BDR_INNER | BDR_OUTER);
  if (flags & BF_MONO) return {kInnerMono[i], kOuterMono[i], kInnerMono[i], kOuterMono[i]};
  if (flags & BF_FLAT) return {kInnerFlat[i], kOuterFlat[i], kInnerFlat[i], kOuterFlat[i]};
  if (flags & BF_SOFT) return {kLtInnerSoft[i], kLtOuterSoft[i], kRbInnerNormal[i], kRbOuterNormal[i]};
  return {kLtInnerNormal[i], kLtOuterNormal[i], kRbInnerNormal[i], kRbOuterNormal[i]};
}

// Paints one clipped pixel in a system colour (-1: nothing).
class Painter {
 public:
  explicit Painter(detail::BitmapObject& bitmap) : bitmap_(bitmap) {}
  void Use(int sysColour) {
    active_ = sysColour >= 0;
    if (active_) value_ = detail::DeviceValue(bitmap_, GetSysColor(sysColour));
  }
  void Plot(int x, int y) {
    if (active_ && bitmap_.ContainsLogical(x, y)) bitmap_.ForBlock(x, y, [this](std::uint32_t& p) { p = value_; });
  }
  // Horizontal run from x0 towards x1, x1 itself excluded (as LineTo).
  void HLine(int x0, int x1, int y) {
    for (int x = x0; x != x1; x += x1 > x0 ? 1 : -1) Plot(x, y);
  }
  void VLine(int x, int y0, int y1) {
    for (int y = y0; y != y1; y += y1 > y0 ? 1 : -1) Plot(x, y);
  }

 private:
  detail::BitmapObject& bitmap_;
  bool active_ = false;
  std::uint32_t value_ = 0;
};

}  // namespace

bool DrawEdge(HDC hdc, RECT* rect, UINT edge, UINT flags) {
  constexpr UINT kDiagonal = 0x0010;
  if (!hdc || !rect || (flags & kDiagonal)) return false;
  detail::Dc& dc = *detail::ToDc(hdc);
  const RingColours colours = ColoursFor(edge, flags);
  const RECT r = *rect;
  const int lt = (flags & (BF_LEFT | BF_TOP)) == (BF_LEFT | BF_TOP) ? 1 : 0;
  const int rt = (flags & (BF_RIGHT | BF_TOP)) == (BF_RIGHT | BF_TOP) ? 1 : 0;
  const int rb = (flags & (BF_RIGHT | BF_BOTTOM)) == (BF_RIGHT | BF_BOTTOM) ? 1 : 0;
  const int lb = (flags & (BF_LEFT | BF_BOTTOM)) == (BF_LEFT | BF_BOTTOM) ? 1 : 0;

  Painter paint(*dc.bitmap);
  // Outer ring: top and left, then bottom and right over the corners.
  paint.Use(colours.ltOuter);
  if (flags & BF_TOP) paint.HLine(r.left, r.right, r.top);
  if (flags & BF_LEFT) paint.VLine(r.left, r.top, r.bottom);
  paint.Use(colours.rbOuter);
  if (flags & BF_BOTTOM) paint.HLine(r.right - 1, r.left - 1, r.bottom - 1);
  if (flags & BF_RIGHT) paint.VLine(r.right - 1, r.bottom - 1, r.top - 1);
  // Inner ring, one pixel inside.
  paint.Use(colours.ltInner);
  if (flags & BF_TOP) paint.HLine(r.left + lt, r.right - rt, r.top + 1);
  if (flags & BF_LEFT) paint.VLine(r.left + 1, r.top + lt, r.bottom - lb);
  paint.Use(colours.rbInner);
  if (flags & BF_BOTTOM) paint.HLine(r.right - 1 - rb, r.left - 1 + lb, r.bottom - 2);
  if (flags & BF_RIGHT) paint.VLine(r.right - 2, r.bottom - 1 - rb, r.top - 1 + rt);

  if (flags & (BF_MIDDLE | BF_ADJUST)) {
    const std::size_t i = edge & (BDR_INNER | BDR_OUTER);
    const int add = (kInnerMono[i] != N ? 1 : 0) + (kOuterMono[i] != N ? 1 : 0);
    RECT inner = r;
    if (flags & BF_LEFT) inner.left += add;
    if (flags & BF_RIGHT) inner.right -= add;
    if (flags & BF_TOP) inner.top += add;
    if (flags & BF_BOTTOM) inner.bottom -= add;
    if (flags & BF_MIDDLE) {
      FillRect(hdc, &inner, GetSysColorBrush((flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE));
    }
    if (flags & BF_ADJUST) *rect = inner;
  }
  return true;
}

bool DrawFocusRect(HDC hdc, const RECT* rect) {
  if (!hdc || !rect) return false;
  detail::Dc& dc = *detail::ToDc(hdc);
  detail::BitmapObject& bitmap = *dc.bitmap;
  const std::uint32_t setBits = detail::DeviceValue(bitmap, dc.bkColour);
  const std::uint32_t clearBits = detail::DeviceValue(bitmap, dc.textColour);
  const std::uint32_t mask = bitmap.mono ? 1u : 0x00FFFFFFu;
  // The pattern follows logical pixels, so at any device scale the dots
  // fall where they do at scale 1.
  auto invert = [&](int x, int y) {
    if (!bitmap.ContainsLogical(x, y)) return;
    const std::uint32_t flip = (((x + y) & 1) != 0 ? setBits : clearBits) & mask;
    bitmap.ForBlock(x, y, [flip](std::uint32_t& pixel) { pixel ^= flip; });
  };
  const RECT& r = *rect;
  // Top and bottom rows in full, then the sides between them; a rectangle one
  // pixel high inverts its row twice, as the four strips of Windows do.
  for (int x = r.left; x < r.right; ++x) invert(x, r.top);
  for (int x = r.left; x < r.right; ++x) invert(x, r.bottom - 1);
  for (int y = r.top + 1; y < r.bottom - 1; ++y) invert(r.left, y);
  for (int y = r.top + 1; y < r.bottom - 1; ++y) invert(r.right - 1, y);
  return true;
}

}  // namespace orvanta::gdi
