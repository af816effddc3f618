/*
 * Wraps the window and a timer in closures that hold references, so the window, its notice line
 * and the timer must outlive the functions returned here.
 */
#include "windows/main/window_ports.h"

#include <utility>

#include "platform/movie/movie_view.h"
#include "windows/main/main_window.h"

namespace orvanta::window_ports {

std::function<void(std::function<void(std::optional<double> seconds)>)> QueryPosition(MainWindow& window) {
  return [&window](auto answer) { window.Movie().QueryPosition(std::move(answer)); };
}

std::function<void(int ms)> RunTimer(QTimer& timer) {
  return [&timer](int ms) {
    if (ms < 0)
      timer.stop();
    else
      timer.start(ms);
  };
}

std::function<void(const QString& text)> Tell(MainWindow& window, NoticeKind kind, NoticeLine::Lasts lasts) {
  NoticeLine& line = window.Notices();
  // The source is taken once, when the closure is made, so its texts replace one another.
  return [&line, source = line.AddSource(), kind, lasts](const QString& text) { line.Post(source, kind, text, lasts); };
}

}  // namespace orvanta::window_ports
