#pragma once
// The main window's parts as the ports the lesson's features take, wired
// once for every feature that takes them.
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

#include "windows/notice/notice_line.h"

namespace orvanta {

class MainWindow;

namespace window_ports {

// Asks the window's movie where it is as heard; it answers later.
std::function<void(std::function<void(std::optional<double> seconds)>)> QueryPosition(MainWindow& window);
// Starts `timer` once for `ms`; a negative value stops it.
std::function<void(int ms)> RunTimer(QTimer& timer);
// Tells a text of `kind` on the window's notice line, as a source of its
// own, for `lasts`; an empty text takes it back.
std::function<void(const QString& text)> Tell(MainWindow& window, NoticeKind kind,
                                              NoticeLine::Lasts lasts = NoticeLine::kUntilReplaced);

}  // namespace window_ports
}  // namespace orvanta
