#pragma once

#include <QBitmap>
#include <QShortcut>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "button/button_ex.h"
#include "button/button_host.h"
#include "button/button_surface.h"

namespace orvanta {

class PropertyBag;

// The Qt host of one ButtonEx: a child widget that shows the control's
// surface image, takes the shape of the mask picture while the back style is
// see-through, sizes itself from twips (15 to the pixel), turns mouse, key,
// focus, access-key and resize events into the control's notifications, runs
// the hover timer (at 16 ms, the real rate of a Windows 1 ms timer, and
// at once when the pointer leaves the widget) and emits clicked() for the
// control's Click.
//
// On a high-density screen the surface holds the widget's device pixels
// (ButtonSurface::DeviceScale), so captions are drawn at the screen's
// resolution; the shape and mouse positions stay in the widget's own pixels.
//
// The tooltip and the visibility are the widget's own (setToolTip,
// setVisible), as they are the host's per-instance settings.
class ButtonWidget : public QWidget, public ButtonHost {
  Q_OBJECT

 public:
  explicit ButtonWidget(QWidget* parent = nullptr);
  ~ButtonWidget() override;

  ButtonEx& control() { return *control_; }
  const ButtonEx& control() const { return *control_; }

  // Loads a stored instance: the control's properties, then the host's own
  // size entries "_extentx" and "_extenty" (HIMETRIC) when present.
  void ReadProperties(const PropertyBag& bag);

  // ButtonHost
  ButtonSurface& Surface() override { return surface_; }
  void Refresh() override;
  float Width() const override { return widthTwips_; }
  float Height() const override { return heightTwips_; }
  void SetWidth(float twips) override;
  void SetHeight(float twips) override;
  float TwipsPerPixelX() const override { return kTwipsPerPixel; }
  float TwipsPerPixelY() const override { return kTwipsPerPixel; }
  std::optional<bool> AmbientUserMode() const override { return true; }
  bool AmbientDisplayAsDefault() const override { return false; }
  ButtonFont AmbientFont() const override;
  void SetEnabled(bool enabled) override { setEnabled(enabled); }
  void SetAccessKeys(const std::string& key) override;
  void SetMousePointer(std::int16_t code) override;
  void SetMouseIcon(const PictureRef& cursor) override;
  void RaiseEvent(ButtonEventId id, std::span<const EventArg> args) override;
  void PropertyChanged(std::string_view) override {}
  void SetTimerEnabled(bool enabled) override;
  bool TimerEnabled() const override { return hoverTimer_.isActive(); }
  ScreenPoint CursorPos() const override;
  WindowHandle WindowFromPoint(ScreenPoint point) const override;
  WindowHandle SurfaceWindow() const override;

 signals:
  void clicked();
  // Every event the control raises, by its raise id (ButtonEventId).
  void eventRaised(int id);

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ResizeSurface(int width, int height);
  // Gives the surface the device scale of the screen the widget is on.
  void FollowDevicePixelRatio();
  void ApplyShape();
  void ApplyCursor();

  ButtonSurface surface_;
  float widthTwips_ = 0;
  float heightTwips_ = 0;
  QTimer hoverTimer_;
  QShortcut accessKey_;
  std::int16_t pointerCode_ = 0;
  PictureRef mouseIcon_;
  // The shape last applied, to rebuild the mask only when it changes.
  PictureRef shapePicture_;
  gdi::COLORREF shapeColour_ = 0;
  bool shaped_ = false;
  // A left press that began on the button and was not the second press of
  // a double click: its release inside the button is a click.
  bool clickArmed_ = false;
  // Notifications reach the control only once it is constructed.
  bool attached_ = false;
  std::unique_ptr<ButtonEx> control_;
};

}  // namespace orvanta
