#pragma once
// The X display as a user meets it: windows found by title, the pointer and
// keys driven through xdotool, and what the screen shows. Every call is
// bounded in time.
#include <sys/types.h>

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <optional>

namespace orvanta::e2e {

using XWindow = quint64;

// Mapped windows of process `pid` whose title is exactly `title` (any title
// when `title` is null).
QList<XWindow> VisibleWindows(pid_t pid, const QString& title);
// Mapped windows of any process whose class (WM_CLASS) is exactly
// `windowClass`, for windows that name neither their process nor their title
// in the way xdotool reads.
QList<XWindow> VisibleWindowsOfClass(const QString& windowClass);

// The window's place on the screen (its client area), or none once it is gone.
std::optional<QRect> WindowRect(XWindow window);

// Runs one xdotool command chain ("mousemove", "click", "key", "sleep" ...).
// Returns false when xdotool failed or did not finish in time.
bool Xdotool(const QStringList& commands);

// What the screen shows in `area`, read from the root window.
QImage Grab(const QRect& area);
QRgb ScreenPixel(const QPoint& at);

// The screen's size.
QRect ScreenRect();

}  // namespace orvanta::e2e
