#include "pointer.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

namespace pointer {

ScreenPoint GetCursorPos() {
  const QPoint position = QCursor::pos();
  return {position.x(), position.y()};
}

WindowHandle WindowFromPoint(ScreenPoint point) {
  QWidget* widget = QApplication::widgetAt(QPoint(point.x, point.y));
  while (widget && !widget->isEnabled()) widget = widget->parentWidget();
  return reinterpret_cast<WindowHandle>(widget);
}

}  // namespace pointer
