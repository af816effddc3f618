/*
 * Translates Qt key events and modifier flags into Windows key codes and shift sums, by ranges
 * where both numberings run in step and by a table elsewhere.
 */
#include "button/qt/virtual_keys.h"

#include <QKeyEvent>
#include <utility>

namespace orvanta {

std::int16_t VirtualKeyCode(const QKeyEvent& event) {
  const int key = event.key();
  // Letters and digits share their codes with the upper-case ASCII values.
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
    return std::int16_t(key);
  }
  // Both sides number these keys consecutively, so the offset carries over: F5 is 0x70 + 4 = 0x74.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return std::int16_t(0x70 + (key - Qt::Key_F1));
  // Qt reports Shift+Tab as Backtab and the keypad's Enter apart from Return; each pair shares one
  // code here.
  static constexpr std::pair<int, std::int16_t> kKeys[] = {
      {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09},      {Qt::Key_Backtab, 0x09}, {Qt::Key_Return, 0x0D},
      {Qt::Key_Enter, 0x0D},     {Qt::Key_Shift, 0x10},    {Qt::Key_Control, 0x11}, {Qt::Key_Alt, 0x12},
      {Qt::Key_Pause, 0x13},     {Qt::Key_CapsLock, 0x14}, {Qt::Key_Escape, 0x1B},  {Qt::Key_Space, 0x20},
      {Qt::Key_PageUp, 0x21},    {Qt::Key_PageDown, 0x22}, {Qt::Key_End, 0x23},     {Qt::Key_Home, 0x24},
      {Qt::Key_Left, 0x25},      {Qt::Key_Up, 0x26},       {Qt::Key_Right, 0x27},   {Qt::Key_Down, 0x28},
      {Qt::Key_Insert, 0x2D},    {Qt::Key_Delete, 0x2E},   {Qt::Key_Meta, 0x5B},    {Qt::Key_Menu, 0x5D},
  };
  for (const auto& [qtKey, vk] : kKeys) {
    if (key == qtKey) return vk;
  }
  return 0;
}

// Each modifier adds its own bit, so Shift with Alt gives 5; other modifiers, such as Meta, are
// dropped.
std::int16_t ShiftState(int qtModifiers) {
  return std::int16_t(((qtModifiers & Qt::ShiftModifier) ? 1 : 0) | ((qtModifiers & Qt::ControlModifier) ? 2 : 0) |
                      ((qtModifiers & Qt::AltModifier) ? 4 : 0));
}

}  // namespace orvanta
