#pragma once
// Lets the learner move a frameless window by dragging any bare part of it:
// presses on the window itself (its background, its labels and pictures,
// which pass presses on) start a move; controls keep their own presses. The
// platform's own move is used where it has one (window managers on X11,
// every Wayland compositor); elsewhere the window follows the pointer.
#include <QObject>
#include <QPoint>

class QWidget;

namespace orvanta {

class WindowDrag final : public QObject {
 public:
  // Watches `window` for as long as both live.
  explicit WindowDrag(QWidget& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& window_;
  bool following_ = false;
  QPoint grip_;  // the pointer's place in the window when the drag began
};

}  // namespace orvanta
