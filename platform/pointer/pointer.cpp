#include "platform/pointer/pointer.h"

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace orvanta::pointer {
namespace {

// Follows the pointer through the events the windows of the application
// receive: its last position and the window it is in.
class Tracker : public QObject {
 public:
  bool known = false;
  QPoint position;
  QPointer<QWindow> window;

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    // Only pointer events are looked at: the filter also sees events sent to
    // objects still under construction (ChildAdded), which must not be cast.
    switch (event->type()) {
      case QEvent::MouseMove:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
        if (auto* in = qobject_cast<QWindow*>(target))
          Record(in, static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        break;
      case QEvent::Enter:
        if (auto* in = qobject_cast<QWindow*>(target))
          Record(in, static_cast<QEnterEvent*>(event)->globalPosition().toPoint());
        break;
      case QEvent::Leave:
        if (auto* in = qobject_cast<QWindow*>(target); in && window == in) window = nullptr;
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void Record(QWindow* in, QPoint at) {
    known = true;
    position = at;
    window = in;
  }
};

Tracker* TheTracker() {
  static Tracker* tracker = nullptr;
  if (!tracker && qApp) {
    tracker = new Tracker;
    tracker->setParent(qApp);  // lives as long as the application
    qApp->installEventFilter(tracker);
  }
  return tracker;
}

// A window handle for the widget, passing over disabled ones.
WindowHandle EnabledHandle(QWidget* widget) {
  while (widget && !widget->isEnabled()) widget = widget->parentWidget();
  return reinterpret_cast<WindowHandle>(widget);
}

// The widget that owns a native window: a top-level window, or a child that
// has a native window of its own.
QWidget* WidgetOf(QWindow* window) {
  return QWidget::find(window->winId());
}

}  // namespace

void StartTracking() {
  TheTracker();
}

ScreenPoint GetCursorPos() {
  const Tracker* tracker = TheTracker();
  const QPoint position = tracker && tracker->known ? tracker->position : QCursor::pos();
  return {position.x(), position.y()};
}

WindowHandle WindowFromPoint(ScreenPoint point) {
  const QPoint at(point.x, point.y);
  const Tracker* tracker = TheTracker();
  if (!tracker || !tracker->known) return EnabledHandle(QApplication::widgetAt(at));

  QWidget* owner = tracker->window ? WidgetOf(tracker->window) : nullptr;
  if (!owner || !owner->isVisible()) return 0;  // isVisible: its window is shown too
  const QPoint local = owner->mapFromGlobal(at);
  if (!owner->rect().contains(local) || (!owner->mask().isEmpty() && !owner->mask().contains(local))) {
    return 0;
  }
  QWidget* child = owner->childAt(local);
  return EnabledHandle(child ? child : owner);
}

}  // namespace orvanta::pointer
