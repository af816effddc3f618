#pragma once
// A point on the screen and a window handle, as the pointer service and the
// button's host exchange them.
#include <cstdint>

namespace orvanta {

struct ScreenPoint {
  int x = 0;
  int y = 0;
};

// Identifies a window for the hover test; 0 is no window.
using WindowHandle = std::uintptr_t;

}  // namespace orvanta
