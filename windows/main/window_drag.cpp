#include "windows/main/window_drag.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

namespace orvanta {
namespace {

// A Wayland compositor ignores the places a program gives its windows, so
// only its own move can move one. Elsewhere the program moves the window
// itself: a window manager's move (on X11) starts from wherever the pointer
// is by the time the manager takes it over, and a release that comes before
// that is lost to it, leaving the window stuck to the pointer.
bool OnlyTheCompositorMovesWindows() {
  return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

}  // namespace

WindowDrag::WindowDrag(QWidget& window) : QObject(&window), window_(window) {
  window_.installEventFilter(this);
}

bool WindowDrag::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &window_) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      return Press(*static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove:
      return Move(*static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
      return Release();
    default:
      return false;
  }
}

bool WindowDrag::Press(const QMouseEvent& press) {
  if (press.button() != Qt::LeftButton || !window_.isEnabled()) return false;
  stage_ = Stage::Pressed;
  pressedAt_ = press.globalPosition().toPoint();
  placeAtPress_ = window_.pos();
  return true;
}

bool WindowDrag::Move(const QMouseEvent& move) {
  if (stage_ == Stage::Idle) return false;
  if (!(move.buttons() & Qt::LeftButton) || !window_.isEnabled()) {
    stage_ = Stage::Idle;
    return false;
  }
  const QPoint offset = move.globalPosition().toPoint() - pressedAt_;
  if (stage_ == Stage::Pressed) {
    if (offset.manhattanLength() < QGuiApplication::styleHints()->startDragDistance()) return true;
    QWindow* handle = window_.windowHandle();
    if (OnlyTheCompositorMovesWindows() && handle && handle->startSystemMove()) {
      stage_ = Stage::Idle;
      return true;
    }
    stage_ = Stage::Following;
  }
  window_.move(placeAtPress_ + offset);
  return true;
}

bool WindowDrag::Release() {
  if (stage_ == Stage::Idle) return false;
  stage_ = Stage::Idle;
  return true;
}

}  // namespace orvanta
