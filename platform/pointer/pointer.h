#pragma once

// GetCursorPos and WindowFromPoint: where the pointer is on the screen, and
// which window is under a screen point. A window handle is the address of the
// widget, 0 for none.
//
// Both answer from the pointer events the application already receives
// (moves, presses, enter and leave of its windows), so the button's 1 ms
// hover timer never waits on the display server. Until the first such event
// they ask the display server.

#include <cstdint>

#include "platform/pointer/screen_point.h"

namespace orvanta::pointer {

// Starts following the pointer's events. Call once the application object
// exists (the button's host does so); later calls do nothing.
void StartTracking();

ScreenPoint GetCursorPos();

// The innermost widget under the point, skipping hidden widgets and the
// see-through parts of shaped ones; a disabled widget is passed over for the
// nearest enabled one that contains it. It never reports a hidden or disabled
// window. Only the application's window that the pointer
// is in is considered; 0 when the pointer is in none of them.
WindowHandle WindowFromPoint(ScreenPoint point);

}  // namespace orvanta::pointer
