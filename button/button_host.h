#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "button/button_font.h"
#include "button/picture.h"
#include "platform/pointer/screen_point.h"

namespace orvanta {

class ButtonSurface;

// Raise ids of the control's events: their numbers in the host's event table.
enum ButtonEventId : int {
  EventClick = 1,
  EventKeyDown = 2,
  EventKeyPress = 3,
  EventKeyUp = 4,
  EventMouseDown = 5,
  EventMouseEnter = 6,
  EventMouseExit = 7,
  EventMouseMove = 8,
  EventMouseUp = 9,
  EventResize = 10,
};

// An event argument, passed by reference. The control always hands over
// references to temporary copies, so what a handler writes goes nowhere.
//   KeyDown/KeyUp: KeyCode, Shift (int16); KeyPress: KeyAscii (int16);
//   MouseDown/MouseMove/MouseUp: Button, Shift (int16), X, Y (float, twips).
using EventArg = std::variant<std::int16_t*, float*>;

// 15 twips to the pixel at 96 dots per inch.
inline constexpr int kTwipsPerPixel = 15;

// What a ButtonEx needs from the window that hosts it. The Qt widget
// implements it for the program; tests use a fake. The host's own
// per-instance settings (Visible, ToolTipText) belong to the host and are
// not part of this interface: the control never reads them.
//
// The host forwards its notifications to the control: ButtonEx::OnMouseDown,
// OnMouseMove, OnMouseUp, OnTimer, OnClick, OnAccessKeyPress, OnKeyDown,
// OnKeyPress, OnKeyUp, OnGotFocus, OnLostFocus, OnAmbientChanged, OnResize.
class ButtonHost {
 public:
  virtual ~ButtonHost() = default;

  // The persistent image the control draws on, with its colours, font,
  // background and mask picture. The host shows it and takes its shape from
  // the mask picture and mask colour while the back style is see-through.
  virtual ButtonSurface& Surface() = 0;
  // The surface image changed: show it again (may be deferred).
  virtual void Refresh() = 0;

  // Outer size in twips. When a new width or height changes the size in
  // pixels, the host resizes the surface and calls ButtonEx::OnResize()
  // before the setter returns; a request that leaves the pixel size as it is
  // does nothing more. (The skin look relies on both halves of this rule.)
  virtual float Width() const = 0;
  virtual float Height() const = 0;
  virtual void SetWidth(float twips) = 0;
  virtual void SetHeight(float twips) = 0;
  virtual float TwipsPerPixelX() const = 0;  // 15 at 96 dpi
  virtual float TwipsPerPixelY() const = 0;

  // Ambient properties. UserMode is true while running in a program, false
  // in a designer; nullopt when it cannot be read.
  virtual std::optional<bool> AmbientUserMode() const = 0;
  virtual bool AmbientDisplayAsDefault() const = 0;
  virtual ButtonFont AmbientFont() const = 0;

  // Host settings the control's setters pass on.
  virtual void SetEnabled(bool enabled) = 0;                // takes input or not
  virtual void SetAccessKeys(const std::string& key) = 0;   // one character (UTF-8) or empty
  virtual void SetMousePointer(std::int16_t code) = 0;      // 0 default, 99 MouseIcon
  virtual void SetMouseIcon(const PictureRef& cursor) = 0;  // keeps the cursor's hot spot

  virtual void RaiseEvent(ButtonEventId id, std::span<const EventArg> args) = 0;
  // A designer's cue that the instance must be saved.
  virtual void PropertyChanged(std::string_view name) = 0;

  // Timer1, the hover timer: 1 ms interval; each elapse calls ButtonEx::OnTimer.
  virtual void SetTimerEnabled(bool enabled) = 0;
  virtual bool TimerEnabled() const = 0;

  // GetCursorPos and WindowFromPoint (which never reports a hidden or
  // disabled window), and the surface's own window.
  virtual ScreenPoint CursorPos() const = 0;
  virtual WindowHandle WindowFromPoint(ScreenPoint point) const = 0;
  virtual WindowHandle SurfaceWindow() const = 0;
};

}  // namespace orvanta
