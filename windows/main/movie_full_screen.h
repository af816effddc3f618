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
#include <memory>

class QWidget;

namespace orvanta {

class MovieFullScreen final : public QObject {
 public:
  explicit MovieFullScreen(QWidget& movie);
  ~MovieFullScreen() override;

  bool IsOn() const { return host_ != nullptr; }
  void Set(bool on);
  // Whether `topLevel` is the full-screen window while the movie fills it.
  bool IsWindow(const QWidget* topLevel) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Enter();
  void Leave();

  QWidget& movie_;
  // The movie goes into this window as a plain child: the movie itself never
  // becomes a window, since a widget that once had a window of its own keeps
  // it (and gives one to each of its siblings) when it goes back.
  std::unique_ptr<QWidget> window_;
  QPointer<QWidget> host_;          // the movie's parent in the main window
  QRect placeInHost_;               // its geometry there
  QPointer<QWidget> siblingAbove_;  // keeps its place in the stacking order
};

}  // namespace orvanta
