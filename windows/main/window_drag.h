#pragma once
// Lets the learner move a frameless window by dragging any bare part of it:
// presses on the window itself (its background, its labels and pictures,
// which pass presses on) may start a move; controls keep their own presses.
// The move starts only once the pointer has gone past the platform's drag
// distance with the left button still held, so a plain click stays a click,
// and a disabled window never moves. The window then follows the pointer;
// where only the compositor places windows (Wayland), its own move takes
// over instead.
#include <QObject>
#include <QPoint>

class QMouseEvent;
class QWidget;

namespace orvanta {

class WindowDrag final : public QObject {
 public:
  // Watches `window` for as long as both live.
  explicit WindowDrag(QWidget& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class Stage { Idle, Pressed, Following };

  bool Press(const QMouseEvent& press);
  bool Move(const QMouseEvent& move);
  bool Release();

  QWidget& window_;
  Stage stage_ = Stage::Idle;
  QPoint pressedAt_;     // the pointer on the screen at the press
  QPoint placeAtPress_;  // the window's place then
};

}  // namespace orvanta
