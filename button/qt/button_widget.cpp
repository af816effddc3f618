#include "button/qt/button_widget.h"

#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <vector>

#include "button/property_bag.h"
#include "button/qt/mouse_pointer.h"
#include "button/qt/virtual_keys.h"
#include "platform/pointer/pointer.h"

namespace orvanta {
namespace {

constexpr int kMaxPixels = 32767;

// Timer1 asks for 1 ms, which a Windows timer's resolution (15.6 ms by
// default) stretches to about 16 ms. We run it at that real rate:
// at 1 ms the wake-ups alone cost several per cent of a core. Leaving the
// button also ticks at once (leaveEvent), so the Up look does not wait.
constexpr int kHoverTimerInterval = 16;

int PixelsOf(float twips) {
  const double pixels = std::round(double(twips) / kTwipsPerPixel);
  if (!(pixels >= 1)) return 1;  // also NaN
  return int(std::min<double>(pixels, kMaxPixels));
}

std::int16_t ButtonCode(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return 1;
    case Qt::RightButton:
      return 2;
    case Qt::MiddleButton:
      return 4;
    default:
      return 0;
  }
}

std::int16_t HeldButtons(Qt::MouseButtons buttons) {
  return std::int16_t(((buttons & Qt::LeftButton) ? 1 : 0) | ((buttons & Qt::RightButton) ? 2 : 0) |
                      ((buttons & Qt::MiddleButton) ? 4 : 0));
}

// The pixel a mouse event points at.
QPoint PixelOf(const QMouseEvent& event) {
  return QPoint(int(std::floor(event.position().x())), int(std::floor(event.position().y())));
}

// The shown part of a mask picture: every pixel whose colour is not the mask
// colour, as runs of rows.
QRegion ShapeOf(const Picture& mask, gdi::COLORREF maskColour) {
  const std::uint32_t seeThrough =
      ((maskColour & 0xFF) << 16) | (maskColour & 0xFF00) | ((maskColour >> 16) & 0xFF);  // as 0xRRGGBB
  std::vector<QRect> runs;
  for (int y = 0; y < mask.height; ++y) {
    int x = 0;
    while (x < mask.width) {
      while (x < mask.width && (mask.Pixel(x, y) & 0xFFFFFF) == seeThrough) ++x;
      const int start = x;
      while (x < mask.width && (mask.Pixel(x, y) & 0xFFFFFF) != seeThrough) ++x;
      if (x > start) runs.emplace_back(start, y, x - start, 1);
    }
  }
  QRegion shape;
  shape.setRects(runs.data(), int(runs.size()));
  return shape;
}

}  // namespace

ButtonWidget::ButtonWidget(QWidget* parent) : QWidget(parent), surface_(80, 24), accessKey_(this) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  hoverTimer_.setInterval(kHoverTimerInterval);
  hoverTimer_.setTimerType(Qt::PreciseTimer);
  connect(&hoverTimer_, &QTimer::timeout, this, [this] { control_->OnTimer(); });
  accessKey_.setContext(Qt::WindowShortcut);
  accessKey_.setEnabled(false);
  // Two buttons with one key take turns, as the shortcut map cycles them.
  const auto pressAccessKey = [this] {
    if (isEnabled() && isVisible()) control_->OnAccessKeyPress();
  };
  connect(&accessKey_, &QShortcut::activated, this, pressAccessKey);
  connect(&accessKey_, &QShortcut::activatedAmbiguously, this, pressAccessKey);

  pointer::StartTracking();
  control_ = std::make_unique<ButtonEx>(*this);
  attached_ = true;
  resize(surface_.ScaleWidth(), surface_.ScaleHeight());
  FollowDevicePixelRatio();
}

ButtonWidget::~ButtonWidget() {
  hoverTimer_.stop();
  attached_ = false;
}

void ButtonWidget::ReadProperties(const PropertyBag& bag) {
  control_->ReadProperties(bag);
  constexpr double kTwipsPerHimetric = 1440.0 / 2540.0;
  if (bag.Find("_extentx")) SetWidth(float(bag.ReadInt32("_extentx", 0) * kTwipsPerHimetric));
  if (bag.Find("_extenty")) SetHeight(float(bag.ReadInt32("_extenty", 0) * kTwipsPerHimetric));
}

void ButtonWidget::Refresh() {
  ApplyShape();
  update();
}

void ButtonWidget::SetWidth(float twips) {
  widthTwips_ = twips;
  const int pixels = PixelsOf(twips);
  if (pixels != surface_.ScaleWidth()) ResizeSurface(pixels, surface_.ScaleHeight());
}

void ButtonWidget::SetHeight(float twips) {
  heightTwips_ = twips;
  const int pixels = PixelsOf(twips);
  if (pixels != surface_.ScaleHeight()) ResizeSurface(surface_.ScaleWidth(), pixels);
}

void ButtonWidget::ResizeSurface(int width, int height) {
  surface_.Resize(width, height);
  resize(width, height);
  // Synchronous, before the size setter returns: the skin look relies on it.
  if (attached_) control_->OnResize();
}

ButtonFont ButtonWidget::AmbientFont() const {
  // The form font of a Simplified Chinese system.
  ButtonFont font;
  font.face = "宋体";
  font.size = 9;
  font.charset = 134;
  return font;
}

void ButtonWidget::SetAccessKeys(const std::string& key) {
  const QKeySequence sequence =
      key.empty() ? QKeySequence() : QKeySequence(QStringLiteral("Alt+") + QString::fromStdString(key).toUpper());
  accessKey_.setKey(sequence);
  accessKey_.setEnabled(!sequence.isEmpty());
}

void ButtonWidget::SetMousePointer(std::int16_t code) {
  pointerCode_ = code;
  ApplyCursor();
}

void ButtonWidget::SetMouseIcon(const PictureRef& cursor) {
  mouseIcon_ = cursor;
  ApplyCursor();
}

void ButtonWidget::ApplyCursor() {
  if (const std::optional<QCursor> cursor = CursorFor(pointerCode_, mouseIcon_)) {
    setCursor(*cursor);
  } else {
    unsetCursor();
  }
}

void ButtonWidget::RaiseEvent(ButtonEventId id, std::span<const EventArg>) {
  emit eventRaised(int(id));
  if (id == EventClick) emit clicked();
}

void ButtonWidget::SetTimerEnabled(bool enabled) {
  if (enabled) {
    hoverTimer_.start();
  } else {
    hoverTimer_.stop();
  }
}

ScreenPoint ButtonWidget::CursorPos() const {
  return pointer::GetCursorPos();
}

WindowHandle ButtonWidget::WindowFromPoint(ScreenPoint point) const {
  return pointer::WindowFromPoint(point);
}

WindowHandle ButtonWidget::SurfaceWindow() const {
  return reinterpret_cast<WindowHandle>(this);
}

void ButtonWidget::ApplyShape() {
  const PictureRef& mask = surface_.MaskPicture();
  const bool wanted = surface_.BackStyle() == 0 && mask && mask->HasImage();
  const gdi::COLORREF colour = gdi::TranslateColor(surface_.MaskColor());
  if (wanted == shaped_ && (!wanted || (mask == shapePicture_ && colour == shapeColour_))) return;
  shaped_ = wanted;
  shapePicture_ = wanted ? mask : nullptr;
  shapeColour_ = colour;
  if (wanted) {
    setMask(ShapeOf(*mask, colour));
  } else {
    clearMask();
  }
}

void ButtonWidget::FollowDevicePixelRatio() {
  const int scale = DeviceScaleFor(devicePixelRatioF());
  if (scale == surface_.DeviceScale() || !surface_.SetDeviceScale(scale)) return;
  if (attached_) control_->OnDeviceScaleChange();
}

bool ButtonWidget::event(QEvent* event) {
  // The window went to another screen, or its screen's ratio changed.
  if (event->type() == QEvent::ScreenChangeInternal) FollowDevicePixelRatio();
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
  if (event->type() == QEvent::DevicePixelRatioChange) FollowDevicePixelRatio();
#endif
  return QWidget::event(event);
}

void ButtonWidget::showEvent(QShowEvent* event) {
  // A window may come up on another screen than the one it was made for.
  FollowDevicePixelRatio();
  QWidget::showEvent(event);
}

void ButtonWidget::paintEvent(QPaintEvent*) {
  // See-through with no shape to take: nothing of the control shows.
  if (surface_.BackStyle() == 0 && !shaped_) return;
  const int scale = surface_.DeviceScale();
  QImage image(reinterpret_cast<const uchar*>(surface_.Pixels()), surface_.ScaleWidth() * scale,
               surface_.ScaleHeight() * scale, qsizetype(surface_.Stride()) * 4, QImage::Format_RGB32);
  image.setDevicePixelRatio(scale);
  QPainter painter(this);
  // A ratio between whole numbers: the image is made at the next whole scale
  // and brought down smoothly rather than by dropping rows.
  if (scale != devicePixelRatioF()) painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(0, 0, image);
}

void ButtonWidget::mousePressEvent(QMouseEvent* event) {
  const std::int16_t button = ButtonCode(event->button());
  if (button == 0) return;
  if (button == 1) clickArmed_ = true;
  const QPoint at = PixelOf(*event);
  control_->OnMouseDown(button, ShiftState(event->modifiers()), float(at.x()), float(at.y()));
}

void ButtonWidget::mouseDoubleClickEvent(QMouseEvent*) {
  // The control has no double-click handling: the second press of a double
  // click gives no MouseDown and no Click, only its release's MouseUp.
  clickArmed_ = false;
}

void ButtonWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = PixelOf(*event);
  control_->OnMouseMove(HeldButtons(event->buttons()), ShiftState(event->modifiers()), float(at.x()), float(at.y()));
}

void ButtonWidget::mouseReleaseEvent(QMouseEvent* event) {
  const std::int16_t button = ButtonCode(event->button());
  if (button == 0) return;
  const QPoint at = PixelOf(*event);
  control_->OnMouseUp(button, ShiftState(event->modifiers()), float(at.x()), float(at.y()));
  if (button != 1 || !clickArmed_) return;
  clickArmed_ = false;
  // A click: left press and release both on the shown part of the button.
  if (rect().contains(at) && (!shaped_ || mask().contains(at))) control_->OnClick();
}

void ButtonWidget::keyPressEvent(QKeyEvent* event) {
  control_->OnKeyDown(VirtualKeyCode(*event), ShiftState(event->modifiers()));
  const QString text = event->text();
  if (!text.isEmpty()) control_->OnKeyPress(std::int16_t(text.at(0).unicode()));
}

void ButtonWidget::keyReleaseEvent(QKeyEvent* event) {
  if (event->isAutoRepeat()) return;  // repeats give key-downs only
  control_->OnKeyUp(VirtualKeyCode(*event), ShiftState(event->modifiers()));
}

void ButtonWidget::focusInEvent(QFocusEvent*) {
  if (attached_) control_->OnGotFocus();
}

void ButtonWidget::focusOutEvent(QFocusEvent*) {
  if (attached_) control_->OnLostFocus();
}

void ButtonWidget::leaveEvent(QEvent*) {
  // The tick itself decides whether the pointer has really gone.
  if (hoverTimer_.isActive()) control_->OnTimer();
}

void ButtonWidget::resizeEvent(QResizeEvent* event) {
  // A size set from outside (a layout, the window): the control follows.
  const QSize size = event->size();
  if (size.width() == surface_.ScaleWidth() && size.height() == surface_.ScaleHeight()) return;
  widthTwips_ = float(size.width()) * kTwipsPerPixel;
  heightTwips_ = float(size.height()) * kTwipsPerPixel;
  ResizeSurface(std::max(1, size.width()), std::max(1, size.height()));
}

}  // namespace orvanta
