#pragma once
// A Wayland compositor of the test's own: weston with its desktop shell and
// the pixman renderer, in a runtime folder and on a socket of its own.
// Weston's headless back end has no input devices at all, so its output is
// a window on the test's X display instead: xdotool's pointer and keys reach
// the Wayland clients through it, and a grab of the X screen shows what the
// compositor drew. Stopped when the object goes.
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

namespace orvanta::e2e {

class WaylandCompositor {
 public:
  // Starts weston and waits until clients can connect and its output is on
  // the X screen; ok() tells whether it came up, Error() why not.
  WaylandCompositor();
  ~WaylandCompositor();
  WaylandCompositor(const WaylandCompositor&) = delete;
  WaylandCompositor& operator=(const WaylandCompositor&) = delete;

  bool ok() const { return error_.isEmpty(); }
  // Why it did not come up, with the end of weston's log.
  QString Error() const;

  // Makes `env` that of a client of this compositor, with no X display to
  // fall back to.
  void AddClientEnvironment(QProcessEnvironment& env) const;

  // Where the compositor's output lies on the X screen.
  QRect Output() const { return output_; }

 private:
  QTemporaryDir runtime_;
  QString socket_;
  QProcess process_;
  QRect output_;
  QString error_;
};

}  // namespace orvanta::e2e
