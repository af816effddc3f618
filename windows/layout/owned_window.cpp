#include "windows/layout/owned_window.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace orvanta {
namespace {

void ShowNow(QWidget& window, QWidget* owner) {
  if (owner) {
    // A Wayland compositor learns of the link when the window is mapped, so
    // it is made before every showing.
    window.winId();
    window.windowHandle()->setTransientParent(owner->window()->windowHandle());
  }
  window.show();
  window.raise();
  window.activateWindow();
}

// Waits for the owner's Show event, which comes before the owner reaches the
// window system; the window is shown once that showing has run.
class OwnerShownWatcher final : public QObject {
 public:
  OwnerShownWatcher(QWidget& window, QWidget& owner, std::function<void()> shown)
      : QObject(&owner), window_(&window), shown_(std::move(shown)) {
    owner.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, this, [this] {
        if (window_) ShowOwnedWindow(*window_, qobject_cast<QWidget*>(parent()), std::move(shown_));
        deleteLater();
      });
    }
    return false;
  }

 private:
  QPointer<QWidget> window_;
  std::function<void()> shown_;
};

}  // namespace

void ShowOwnedWindow(QWidget& window, QWidget* owner, std::function<void()> shown) {
  if (owner && !owner->isVisible()) {
    new OwnerShownWatcher(window, *owner, std::move(shown));
    return;
  }
  ShowNow(window, owner);
  if (shown) shown();
}

}  // namespace orvanta
