/*
 * Drives the X display through command line tools and reads it through Qt. Searches and input go
 * to xdotool and window places come from xwininfo, both by way of Run, which bounds the time.
 * Pictures and the screen size come from Qt's primary screen, so a QGuiApplication has to exist
 * first.
 */
#include "tests/support/x_display.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>

namespace orvanta::e2e {
namespace {

constexpr int kToolTimeoutMs = 30000;  // a loaded machine can be slow to start even a small tool

// Returns the tool's standard output, or nothing when it could not start, ran out of time, crashed
// or ended with a code other than 0. Callers cannot tell these apart.
std::optional<QString> Run(const QString& program, const QStringList& args) {
  QProcess tool;
  tool.setStandardErrorFile(QProcess::nullDevice());
  tool.start(program, args);
  if (!tool.waitForFinished(kToolTimeoutMs)) {
    tool.kill();
    tool.waitForFinished(2000);
    return std::nullopt;
  }
  if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) return std::nullopt;
  return QString::fromLocal8Bit(tool.readAllStandardOutput());
}

// `property` is "--name" or "--class", matched in full; a null `value`
// matches every window.
QList<XWindow> Search(const QStringList& filter, const char* property, const QString& value) {
  QStringList search = QStringList{"search", "--onlyvisible"} + filter;
  // xdotool matches as a regular expression: anchor the value and quote it.
  if (!value.isNull()) search << property << '^' + QRegularExpression::escape(value) + '$';
  const auto out = Run("xdotool", search);
  QList<XWindow> windows;
  if (!out) return windows;  // xdotool fails when it finds nothing
  for (const QString& line : out->split('\n', Qt::SkipEmptyParts)) {
    bool ok = false;
    const XWindow id = line.trimmed().toULongLong(&ok);
    if (ok) windows.append(id);
  }
  return windows;
}

}  // namespace

QList<XWindow> VisibleWindows(pid_t pid, const QString& title) {
  return Search({"--pid", QString::number(pid)}, "--name", title);
}

QList<XWindow> VisibleWindowsOfClass(const QString& windowClass) {
  return Search({}, "--class", windowClass);
}

std::optional<QRect> WindowRect(XWindow window) {
  const auto out = Run("xwininfo", {"-id", QString::number(window)});
  if (!out) return std::nullopt;
  const auto value = [&](const char* field) {
    // The sign is optional because a window may lie partly left of or above the screen. A label
    // that is not in the output yields 0, as toInt() does for empty text.
    const QRegularExpression line(QStringLiteral("%1:\\s+(-?\\d+)").arg(QRegularExpression::escape(field)));
    return line.match(*out).captured(1).toInt();
  };
  return QRect(value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height"));
}

bool Xdotool(const QStringList& commands) {
  return Run("xdotool", commands).has_value();
}

QImage Grab(const QRect& area) {
  // Window 0 stands for the whole screen, so the area is in screen coordinates. RGB32 gives every
  // grab the same pixel format for comparisons.
  return QGuiApplication::primaryScreen()
      ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

QRgb ScreenPixel(const QPoint& at) {
  return Grab(QRect(at, QSize(1, 1))).pixel(0, 0);
}

QRect ScreenRect() {
  return QGuiApplication::primaryScreen()->geometry();
}

}  // namespace orvanta::e2e
