#pragma once
// The movie alone on the whole screen: the movie view leaves the main window
// for a frameless top-level window of the screen's size (the movie page
// letterboxes it in black) and goes back to the same place when it ends.
// That window belongs to the main window, so the window system keeps it
// above the main window.
// Closing that window (Alt+F4, the window manager's close) closes the window
// the movie came from.
#include <QObject>
#include <QPointer>
#include <QRect>

class QWidget;

namespace orvanta {

class MovieFullScreen final : public QObject {
 public:
  explicit MovieFullScreen(QWidget& movie);

  bool IsOn() const { return host_ != nullptr; }
  void Set(bool on);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Enter();
  void Leave();

  QWidget& movie_;
  QPointer<QWidget> host_;          // the movie's parent in the window
  QRect placeInHost_;               // its geometry there
  QPointer<QWidget> siblingAbove_;  // keeps its place in the stacking order
};

}  // namespace orvanta
