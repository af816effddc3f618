// Input notifications of the host, the hover timer and the one dispatcher of
// the control's events.
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "button/button_errors.h"
#include "button/button_ex.h"
#include "button/button_surface.h"

namespace orvanta {
namespace {

// Checks the count at the point of use, so extra arguments are ignored and only missing ones
// throw.
const EventValue& Argument(std::span<const EventValue> args, std::size_t index) {
  if (index >= args.size()) throw std::invalid_argument("FireEvent: too few arguments");
  return args[index];
}

// Whole numbers round half to even, as the runtime converts to integers.
std::int16_t ToInt16(const EventValue& value) {
  if (const auto* integer = std::get_if<std::int16_t>(&value)) return *integer;
  // With the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
  const double rounded = std::nearbyint(std::get<float>(value));
  // Tested after rounding, so 32767.5 overflows as 32768. The negated form also catches NaN, which
  // fails both comparisons and must not reach the cast.
  if (!(rounded >= std::numeric_limits<std::int16_t>::min() && rounded <= std::numeric_limits<std::int16_t>::max())) {
    throw OverflowError("Overflow: event argument does not fit 16 bits");
  }
  return static_cast<std::int16_t>(rounded);
}

float ToSingle(const EventValue& value) {
  if (const auto* single = std::get_if<float>(&value)) return *single;
  return std::get<std::int16_t>(value);
}

}  // namespace

// Matches the name exactly and raises nothing for an unknown one. Arguments are converted into
// locals and handed over as pointers to them; what a handler writes there is not read back, so it
// does not reach the caller.
void ButtonEx::FireEvent(std::string_view eventName, std::span<const EventValue> eventArgs) {
  if (eventName == "Click") {
    host_.RaiseEvent(EventClick, {});
  } else if (eventName == "KeyDown" || eventName == "KeyUp") {
    std::int16_t keyCode = ToInt16(Argument(eventArgs, 0));
    std::int16_t shift = ToInt16(Argument(eventArgs, 1));
    const std::array<EventArg, 2> args{&keyCode, &shift};
    host_.RaiseEvent(eventName == "KeyDown" ? EventKeyDown : EventKeyUp, args);
  } else if (eventName == "KeyPress") {
    std::int16_t keyAscii = ToInt16(Argument(eventArgs, 0));
    const std::array<EventArg, 1> args{&keyAscii};
    host_.RaiseEvent(EventKeyPress, args);
  } else if (eventName == "MouseDown" || eventName == "MouseMove" || eventName == "MouseUp") {
    std::int16_t button = ToInt16(Argument(eventArgs, 0));
    std::int16_t shift = ToInt16(Argument(eventArgs, 1));
    float x = ToSingle(Argument(eventArgs, 2));
    float y = ToSingle(Argument(eventArgs, 3));
    const std::array<EventArg, 4> args{&button, &shift, &x, &y};
    const auto id = eventName == "MouseDown"   ? EventMouseDown
                    : eventName == "MouseMove" ? EventMouseMove
                                               : EventMouseUp;
    host_.RaiseEvent(id, args);
  } else if (eventName == "MouseExit" || eventName == "MouseEnter") {
    // The two hover events alternate: neither is raised twice in a row.
    if (lastHoverEvent_ != eventName) host_.RaiseEvent(eventName == "MouseExit" ? EventMouseExit : EventMouseEnter, {});
    lastHoverEvent_ = std::string(eventName);
  } else if (eventName == "Resize") {
    host_.RaiseEvent(EventResize, {});
  }
}

// Turns pixels into twips, the unit the event arguments carry: at 15 twips per pixel, x = 10 is
// passed on as 150.
void ButtonEx::FireMouseEvent(std::string_view eventName, std::int16_t button, std::int16_t shift, float x, float y) {
  const std::array<EventValue, 4> args{button, shift, x * host_.TwipsPerPixelX(), y * host_.TwipsPerPixelY()};
  FireEvent(eventName, args);
}

void ButtonEx::OnMouseDown(std::int16_t button, std::int16_t shift, float x, float y) {
  if (button == 1) {
    // Written directly: no change notification and no repaint of its own.
    value_ = currentMode_ == ModeDown ? 1 : 0;
    // Comes after value_ is set, which depends on the mode before this press, and before the
    // event, so the handler runs with the pressed look already requested.
    Redraw(ModeDown);
  }
  FireMouseEvent("MouseDown", button, shift, x, y);
}

// Makes at most one change of timer or look per move. An unknown user mode counts as false and
// leaves the timer off. The button tests are exact, so a move with two buttons held keeps the
// current look.
void ButtonEx::OnMouseMove(std::int16_t buttons, std::int16_t shift, float x, float y) {
  if (host_.AmbientUserMode().value_or(false) && !host_.TimerEnabled()) {
    // The first move only starts the hover timer.
    host_.SetTimerEnabled(true);
  } else if (buttons == 0 && currentMode_ != ModeOver) {
    Redraw(ModeOver);
  } else if (buttons == 1 && currentMode_ != ModeDown) {
    Redraw(ModeDown);
  }
  const ButtonSurface& surface = host_.Surface();
  // The look can change during a drag outside the surface, but events are raised only inside it,
  // edges included.
  if (x >= 0 && x <= surface.ScaleWidth() && y >= 0 && y <= surface.ScaleHeight()) {
    // Sent on each move inside; FireEvent drops the repeats until a MouseExit has come between.
    FireEvent("MouseEnter", {});
    FireMouseEvent("MouseMove", buttons, shift, x, y);
  }
}

void ButtonEx::OnMouseUp(std::int16_t button, std::int16_t shift, float x, float y) {
  if (button == 1) Redraw(ModeUp);
  FireMouseEvent("MouseUp", button, shift, x, y);
}

// Polls whether the pointer is still over the control's window, and does nothing while it is.
void ButtonEx::OnTimer() {
  if (host_.WindowFromPoint(host_.CursorPos()) == host_.SurfaceWindow()) return;
  // Stopped until the next move, which finds it off and starts it again.
  host_.SetTimerEnabled(false);
  FireEvent("MouseExit", {});
  if (currentMode_ != ModeUp) Redraw(ModeUp);
}

void ButtonEx::OnClick() {
  FireEvent("Click", {});
}

// An access key gives the same Click as the mouse, without mouse events or a redraw from here.
void ButtonEx::OnAccessKeyPress() {
  FireEvent("Click", {});
}

void ButtonEx::OnKeyDown(std::int16_t keyCode, std::int16_t shift) {
  // The order matters, as FireEvent picks the arguments by index.
  const std::array<EventValue, 2> args{keyCode, shift};
  FireEvent("KeyDown", args);
}

void ButtonEx::OnKeyPress(std::int16_t keyAscii) {
  const std::array<EventValue, 1> args{keyAscii};
  FireEvent("KeyPress", args);
}

void ButtonEx::OnKeyUp(std::int16_t keyCode, std::int16_t shift) {
  const std::array<EventValue, 2> args{keyCode, shift};
  FireEvent("KeyUp", args);
}

void ButtonEx::OnGotFocus() {
  // Set before the redraw, which repeats the current mode and so changes nothing but the focus
  // state.
  hasFocus_ = true;
  Redraw(currentMode_);
}

void ButtonEx::OnLostFocus() {
  hasFocus_ = false;
  Redraw(currentMode_);
}

void ButtonEx::OnAmbientChanged(std::string_view propertyName) {
  if (propertyName != "DisplayAsDefault") return;
  // Being the default button shares the flag with real focus, so whichever notification came last
  // decides.
  hasFocus_ = host_.AmbientDisplayAsDefault();
  Redraw(currentMode_);
}

void ButtonEx::OnResize() {
  // A resize drops any hover or pressed look, and the redraw precedes the event.
  Redraw(ModeUp);
  FireEvent("Resize", {});
}

void ButtonEx::OnDeviceScaleChange() {
  // Repeats the mode kept in redrawMode_ instead of forcing ModeUp as a resize does, and raises no
  // event.
  Redraw(redrawMode_);
}

}  // namespace orvanta
