#pragma once
// A window manager on the test's X display (openbox with its stock settings),
// for what only a window manager does: Alt+F4, the window menu's close.
// Stopped when the object goes.
#include <QProcess>
#include <QString>

namespace orvanta::e2e {

class WindowManager {
 public:
  // Starts openbox and waits until it manages the screen.
  WindowManager();
  ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  bool ok() const { return error_.isEmpty(); }
  QString Error() const { return error_; }

 private:
  QProcess process_;
  QString error_;
};

}  // namespace orvanta::e2e
