#pragma once

#include <cstdint>

namespace orvanta {

// The look a button is drawn in. Modes travel as plain 32-bit integers because
// other numbers can arrive (setting Value passes it straight through) and are
// drawn as "any other mode".
enum ButtonMode : std::int32_t {
  ModeDown = 0,
  ModeUp = 1,
  ModeOver = 2,
  ModeDisabled = 3,
  ModeFocus = 4,
};

}  // namespace orvanta
