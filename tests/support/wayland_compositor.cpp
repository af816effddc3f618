/*
 * Runs weston as a child process and hands clients the environment that leads to it. The
 * constructor does the whole start in order: runtime folder, configuration file, process, then a
 * polled wait for the socket and the output window. The first step that fails leaves its reason in
 * error_ and ends the start, so an empty error_ is what marks success. The destructor stops the
 * process.
 */
#include "tests/support/wayland_compositor.h"

#include <QFile>
#include <QFileInfo>

#include "tests/support/process_tree.h"
#include "tests/support/program_under_test.h"
#include "tests/support/x_display.h"

namespace orvanta::e2e {
namespace {

constexpr int kStartTimeoutMs = 60000;

// No panel, no screen lock and no animations: the output shows the clients'
// windows as they are, on a plain background.
constexpr const char* kConfig =
    "[core]\nidle-time=0\n"
    "[shell]\npanel-position=none\nlocking=false\nbackground-color=0xff102030\n"
    "animation=none\nclose-animation=none\nstartup-animation=none\nfocus-animation=none\n";

}  // namespace

WaylandCompositor::WaylandCompositor() : socket_(QStringLiteral("orvanta-test-wayland")) {
  if (!runtime_.isValid()) {
    error_ = "no runtime folder for weston";
    return;
  }
  // Owner-only access, as the XDG base directory specification asks of a runtime folder.
  QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QFile config(runtime_.filePath("weston.ini"));
  if (!config.open(QIODevice::WriteOnly) || config.write(kConfig) < 0) {
    error_ = "cannot write weston's configuration";
    return;
  }
  // Closing flushes the buffered text, so weston finds the whole configuration when it starts.
  config.close();

  const QRect screen = ScreenRect();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_RUNTIME_DIR", runtime_.path());
  env.remove("WAYLAND_DISPLAY");
  process_.setProcessEnvironment(env);
  process_.setProcessChannelMode(QProcess::MergedChannels);
  // A file instead of a pipe: nobody has to drain it while weston runs, and Error() can read it at
  // any time. With the channels merged it holds stderr too.
  process_.setStandardOutputFile(runtime_.filePath("weston.log"));
  // --debug lets weston-screenshooter and other debugging clients in.
  process_.start("weston", {"--backend=x11-backend.so", "--use-pixman", "--debug", "--socket=" + socket_,
                            "--config=" + config.fileName(), QStringLiteral("--width=%1").arg(screen.width()),
                            QStringLiteral("--height=%1").arg(screen.height())});
  if (!process_.waitForStarted(kReactionTimeoutMs)) {
    error_ = "weston did not start (is it installed? scripts/setup.sh): " + process_.errorString();
    return;
  }
  const bool up = WaitUntil(
      [&] {
        // True here means "stop waiting", not "it is up": a weston that has ended will never make
        // its socket.
        if (process_.state() != QProcess::Running) return true;
        if (!QFileInfo::exists(runtime_.filePath(socket_))) return false;
        for (XWindow window : VisibleWindowsOfClass("Weston Compositor")) {
          if (const auto rect = WindowRect(window)) output_ = *rect;
        }
        // A default QRect is empty, so the wait goes on until a window of real size was measured.
        return !output_.isEmpty();
      },
      kStartTimeoutMs, 100);
  // The process state comes first, because the wait also returns true for a weston that ended.
  if (process_.state() != QProcess::Running)
    error_ = "weston ended during its start";
  else if (!up)
    error_ = "weston did not come up within 60 s: no socket or no output window";
}

WaylandCompositor::~WaylandCompositor() {
  Stop(process_);
}

QString WaylandCompositor::Error() const {
  QFile log(runtime_.filePath("weston.log"));
  const QByteArray text = log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
  return error_ +
         (text.isEmpty() ? QString() : "\n--- weston's log (end) ---\n" + QString::fromLocal8Bit(text.right(4000)));
}

void WaylandCompositor::AddClientEnvironment(QProcessEnvironment& env) const {
  env.insert("XDG_RUNTIME_DIR", runtime_.path());
  env.insert("WAYLAND_DISPLAY", socket_);
  env.insert("QT_QPA_PLATFORM", "wayland");
  env.remove("DISPLAY");
}

}  // namespace orvanta::e2e
