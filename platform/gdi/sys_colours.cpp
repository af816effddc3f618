#include <array>

#include "platform/gdi/gdi_objects.h"

namespace orvanta::gdi {
namespace {

// The classic "Windows Standard" colour scheme, 0x00BBGGRR.
constexpr std::array<COLORREF, 25> kSysColours = {
    0xC0C0C0,  //  0 scroll bar
    0x808000,  //  1 desktop
    0x800000,  //  2 active caption
    0x808080,  //  3 inactive caption
    0xC0C0C0,  //  4 menu
    0xFFFFFF,  //  5 window
    0x000000,  //  6 window frame
    0x000000,  //  7 menu text
    0x000000,  //  8 window text
    0xFFFFFF,  //  9 caption text
    0xC0C0C0,  // 10 active border
    0xC0C0C0,  // 11 inactive border
    0x808080,  // 12 application workspace
    0x800000,  // 13 highlight
    0xFFFFFF,  // 14 highlight text
    0xC0C0C0,  // 15 button face
    0x808080,  // 16 button shadow
    0x808080,  // 17 grey text
    0x000000,  // 18 button text
    0xC0C0C0,  // 19 inactive caption text
    0xFFFFFF,  // 20 button highlight
    0x000000,  // 21 3-D dark shadow
    0xC0C0C0,  // 22 3-D light
    0x000000,  // 23 tooltip text
    0xE1FFFF,  // 24 tooltip background
};

bool KnownIndex(int index) {
  return index >= 0 && index < int(kSysColours.size());
}

}  // namespace

COLORREF GetSysColor(int index) {
  return KnownIndex(index) ? kSysColours[std::size_t(index)] : 0;
}

COLORREF TranslateColor(OLE_COLOR colour) {
  if (colour & 0x80000000u) return GetSysColor(int(colour & 0xFF));
  return colour & 0x00FFFFFF;
}

HBRUSH GetSysColorBrush(int index) {
  static std::array<detail::BrushObject*, kSysColours.size()> brushes = [] {
    std::array<detail::BrushObject*, kSysColours.size()> made{};
    for (std::size_t i = 0; i < made.size(); ++i) {
      made[i] = new detail::BrushObject(kSysColours[i]);  // stock: lives for the process
      made[i]->stock = true;
    }
    return made;
  }();
  return KnownIndex(index) ? brushes[std::size_t(index)] : nullptr;
}

}  // namespace orvanta::gdi
