/*
 * Passes key presses to KeyDispatch; true stops the event, and false lets it go on to the widget.
 */
#include "windows/keys/key_filter.h"

#include <QKeyEvent>
#include <QWidget>

namespace orvanta {

KeyFilter::KeyFilter(KeyDispatch& keys, std::function<bool(const QWidget*)> ownWindow)
    : keys_(keys), ownWindow_(std::move(ownWindow)) {}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
  // The widget test must come before the cast below, which holds only for widgets.
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  if (!ownWindow_(static_cast<QWidget*>(watched)->window())) return false;
  const auto* press = static_cast<QKeyEvent*>(event);
  return keys_.Press(press->key(), press->modifiers(), press->isAutoRepeat());
}

}  // namespace orvanta
