/*
 * Plays the window around a ButtonEx: what the control asks for ends up in the log, the events and
 * the public fields, and what it asks about is answered from fields the test can set. A size set
 * in twips is turned into pixels, and a change in pixels resizes the surface and calls the control
 * back. That needs Attach first; the control is not owned and must be alive whenever the size
 * changes.
 */
#pragma once

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "button/button_ex.h"
#include "button/button_host.h"
#include "button/button_surface.h"

namespace orvanta::testing {

// A host without a window: a real surface, a log of what the control asked
// for, and a pointer position the test sets.
class FakeButtonHost : public ButtonHost {
 public:
  // An event as it was raised, with copies of its arguments, since the arguments themselves are
  // pointers to values of the caller.
  struct Raised {
    ButtonEventId id;
    std::vector<std::variant<std::int16_t, float>> args;
  };

  // 80 by 24 pixels at 15 twips each match the first width of 1200 and height of 360, so setting
  // that size again is no resize.
  FakeButtonHost() : surface_(80, 24) {}

  // The control is attached after construction: the host does not call back
  // into an instance that is being constructed.
  void Attach(ButtonEx& control) { control_ = &control; }

  ButtonSurface& Surface() override { return surface_; }
  void Refresh() override { log.push_back("refresh"); }

  float Width() const override { return width_; }
  float Height() const override { return height_; }
  // The twips are kept exactly: after 1207 the width reads 1207, though the surface stays 80
  // pixels wide.
  void SetWidth(float twips) override {
    width_ = twips;
    ApplySize();
  }
  void SetHeight(float twips) override {
    height_ = twips;
    ApplySize();
  }
  float TwipsPerPixelX() const override { return 15; }
  float TwipsPerPixelY() const override { return 15; }

  std::optional<bool> AmbientUserMode() const override { return userMode; }
  bool AmbientDisplayAsDefault() const override { return displayAsDefault; }
  ButtonFont AmbientFont() const override { return ambientFont; }

  void SetEnabled(bool value) override { enabled = value; }
  void SetAccessKeys(const std::string& key) override { accessKey = key; }
  void SetMousePointer(std::int16_t code) override { mousePointer = code; }
  void SetMouseIcon(const PictureRef& cursor) override { mouseIcon = cursor; }

  // The event is recorded before onEvent runs, so events raised from inside the handler come after
  // it in both lists, and the copies show the values from before the handler.
  void RaiseEvent(ButtonEventId id, std::span<const EventArg> args) override {
    Raised raised{id, {}};
    for (const EventArg& arg : args) {
      std::visit([&](auto* value) { raised.args.emplace_back(*value); }, arg);
    }
    events.push_back(raised);
    log.push_back("event " + std::to_string(id));
    if (onEvent) onEvent(id, args);
  }
  void PropertyChanged(std::string_view name) override { log.push_back("changed " + std::string(name)); }

  // No timer runs; only the flag is kept.
  void SetTimerEnabled(bool value) override { timerEnabled = value; }
  bool TimerEnabled() const override { return timerEnabled; }

  ScreenPoint CursorPos() const override { return cursor; }
  // Just one point counts as the button: a point one pixel beside cursorOnButton already belongs
  // to the other window.
  WindowHandle WindowFromPoint(ScreenPoint point) const override {
    return point.x == cursorOnButton.x && point.y == cursorOnButton.y ? kSurfaceWindow : kOtherWindow;
  }
  WindowHandle SurfaceWindow() const override { return kSurfaceWindow; }

  // Test helpers.
  void PointerOnButton(bool on) { cursor = on ? cursorOnButton : ScreenPoint{500, 500}; }
  // Compares whole entries: "event" does not count "event 3".
  int Count(const std::string& entry) const {
    int n = 0;
    for (const auto& e : log) n += e == entry;
    return n;
  }
  int Count(ButtonEventId id) const {
    int n = 0;
    for (const auto& e : events) n += e.id == id;
    return n;
  }
  // Forgets what was recorded but keeps the state, such as size, pointer and timer flag.
  void Clear() {
    log.clear();
    events.clear();
  }

  static constexpr WindowHandle kSurfaceWindow = 1;
  static constexpr WindowHandle kOtherWindow = 2;

  std::optional<bool> userMode = true;
  bool displayAsDefault = false;
  ButtonFont ambientFont;
  bool enabled = true;
  std::string accessKey;
  std::int16_t mousePointer = 0;
  PictureRef mouseIcon;
  bool timerEnabled = false;
  ScreenPoint cursor{10, 10};
  ScreenPoint cursorOnButton{10, 10};
  std::vector<Raised> events;
  std::vector<std::string> log;
  std::function<void(ButtonEventId, std::span<const EventArg>)> onEvent;

 private:
  // Pixels are rounded to the nearest whole pixel, as a window's size must be.
  void ApplySize() {
    // Halves round up for positive sizes: 1207.5 twips are 80.5 pixels and become 81.
    const int w = static_cast<int>(std::lround(width_ / 15));
    const int h = static_cast<int>(std::lround(height_ / 15));
    // A change too small to alter the pixels is neither logged nor passed on. This also ends the
    // recursion if OnResize sets the same size again.
    if (w == surface_.ScaleWidth() && h == surface_.ScaleHeight()) return;
    surface_.Resize(w, h);
    log.push_back("resize");
    // Called last, so the control finds the surface in its new size and its own entries follow
    // "resize".
    if (control_) control_->OnResize();
  }

  ButtonSurface surface_;
  ButtonEx* control_ = nullptr;
  float width_ = 1200;
  float height_ = 360;
};

}  // namespace orvanta::testing
