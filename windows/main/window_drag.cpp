#include "windows/main/window_drag.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace orvanta {

WindowDrag::WindowDrag(QWidget& window) : QObject(&window), window_(window) {
  window_.installEventFilter(this);
}

bool WindowDrag::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &window_) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const auto* press = static_cast<QMouseEvent*>(event);
      if (press->button() != Qt::LeftButton) return false;
      QWindow* handle = window_.windowHandle();
      following_ = !(handle && handle->startSystemMove());
      grip_ = press->globalPosition().toPoint() - window_.frameGeometry().topLeft();
      return true;
    }
    case QEvent::MouseMove:
      if (!following_) return false;
      window_.move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - grip_);
      return true;
    case QEvent::MouseButtonRelease:
      if (!following_) return false;
      following_ = false;
      return true;
    default:
      return false;
  }
}

}  // namespace orvanta
