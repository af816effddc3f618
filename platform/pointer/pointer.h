#pragma once

// GetCursorPos and WindowFromPoint: where the pointer is on the screen, and
// which window is under a screen point. A window handle is the address of the
// widget, 0 for none.

#include <cstdint>

namespace pointer {

struct ScreenPoint {
  int x = 0;
  int y = 0;
};

using WindowHandle = std::uintptr_t;

ScreenPoint GetCursorPos();

// The innermost widget under the point, skipping hidden widgets and the
// see-through parts of shaped ones; a disabled widget is passed over for the
// nearest enabled one that contains it. Like the original, it never reports a
// hidden or disabled window. 0 when no window of this program is there.
WindowHandle WindowFromPoint(ScreenPoint point);

}  // namespace pointer
