/*
 * Turns key presses into the window's own keys and passes them to the key commands. A press must
 * get through the tests in eventFilter first: a widget as target, no command modifier, a known
 * key, and a window that ownWindow_ accepts. One that fails a test goes on to its control as
 * usual.
 */
#include "windows/main/key_filter.h"

#include <QKeyEvent>
#include <QWidget>

namespace orvanta {

// Shift makes a difference for V, S and A only; the other keys give the same result with or
// without it.
std::optional<Key> KeyOf(int qtKey, bool shift) {
  switch (qtKey) {
    case Qt::Key_V:
      return shift ? Key::ShiftV : Key::V;
    case Qt::Key_S:
      return shift ? Key::ShiftS : Key::S;
    case Qt::Key_A:
      return shift ? Key::ShiftA : Key::A;
    case Qt::Key_BracketLeft:
      return Key::BracketLeft;
    case Qt::Key_BracketRight:
      return Key::BracketRight;
    case Qt::Key_Right:
      return Key::Right;
    case Qt::Key_PageDown:
      return Key::PageDown;
    case Qt::Key_Left:
      return Key::Left;
    case Qt::Key_PageUp:
      return Key::PageUp;
    case Qt::Key_Space:
      return Key::Space;
    case Qt::Key_Home:
      return Key::Home;
    case Qt::Key_F11:
      return Key::F11;
    case Qt::Key_Escape:
      return Key::Escape;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return Key::Enter;
    default:
      return std::nullopt;
  }
}

KeyFilter::KeyFilter(KeyCommands& keys, std::function<bool(const QWidget*)> ownWindow)
    : keys_(keys), ownWindow_(std::move(ownWindow)) {}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
  // The widget test is also what makes the cast to QWidget below valid.
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  const auto* press = static_cast<QKeyEvent*>(event);
  // Keys with Ctrl, Alt or Meta are left to whoever has the focus.
  if (press->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const std::optional<Key> key = KeyOf(press->key(), press->modifiers() & Qt::ShiftModifier);
  if (!key || !ownWindow_(static_cast<QWidget*>(watched)->window())) return false;
  // Returning true stops the event here, so the focused control never sees a key that Press took.
  return keys_.Press(*key, press->isAutoRepeat());
}

}  // namespace orvanta
