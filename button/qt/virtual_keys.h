#pragma once

#include <cstdint>

class QKeyEvent;

namespace orvanta {

// The Windows virtual-key code of a key event (0 for keys without one), and
// the modifier sum the control's key and mouse events pass: 1 Shift, 2 Ctrl,
// 4 Alt.
std::int16_t VirtualKeyCode(const QKeyEvent& event);
std::int16_t ShiftState(int qtModifiers);

}  // namespace orvanta
