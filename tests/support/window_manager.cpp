/*
 * Runs openbox as a child process for as long as the object lives. The constructor polls until the
 * root window names a window manager or the process ends; a failure leaves its text in error_,
 * which ok() tests.
 */
#include "tests/support/window_manager.h"

#include <QRegularExpression>

#include "tests/support/process_tree.h"
#include "tests/support/program_under_test.h"

namespace orvanta::e2e {
namespace {

constexpr int kStartTimeoutMs = 30000;

// A window manager that runs announces itself on the root window.
bool ScreenManaged() {
  QProcess xprop;
  xprop.start("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"});
  if (!xprop.waitForFinished(kReactionTimeoutMs)) {
    xprop.kill();
    xprop.waitForFinished();
    return false;
  }
  // The property has to hold a window id; xprop also prints a line when the property is not set.
  return QString::fromLatin1(xprop.readAllStandardOutput()).contains(QRegularExpression("window id # 0x[0-9a-f]+"));
}

}  // namespace

WindowManager::WindowManager() {
  process_.setProcessChannelMode(QProcess::MergedChannels);
  process_.start("openbox", {"--sm-disable"});
  if (!process_.waitForStarted(kReactionTimeoutMs)) {
    error_ = "the window manager openbox did not start: " + process_.errorString();
    return;
  }
  // The wait also ends when openbox does, so its state is tested once more before the start counts
  // as good.
  if (!WaitUntil([&] { return process_.state() != QProcess::Running || ScreenManaged(); }, kStartTimeoutMs, 100) ||
      process_.state() != QProcess::Running)
    error_ = "the window manager openbox did not take the screen within 30 s:\n" +
             QString::fromLocal8Bit(process_.readAll());
}

WindowManager::~WindowManager() {
  Stop(process_);
}

}  // namespace orvanta::e2e
