// Shows one movie in a MovieView and prints how long after the process
// started its first frame appeared, then stays up for a while so that
// first_frame.sh can measure the memory of the process tree.
//
//   first_frame <program folder> <movie.swf> [seconds to stay up after it]

#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <ctime>

#include "platform/movie/engine_switches.h"
#include "platform/movie/movie_view.h"

namespace {

// Milliseconds since this process started, from the start time the kernel
// keeps in /proc/self/stat (field 22, clock ticks since boot).
double msSinceProcessStart() {
  FILE* stat = std::fopen("/proc/self/stat", "r");
  if (!stat) return -1;
  char buffer[1024] = {};
  const size_t length = std::fread(buffer, 1, sizeof buffer - 1, stat);
  std::fclose(stat);
  const QList<QByteArray> fields = QByteArray(buffer, static_cast<qsizetype>(length)).split(')').last().split(' ');
  // fields[0] is empty, fields[1] is field 3 (state): field 22 is fields[20].
  const double startTicks = fields.value(20).toDouble();
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  const double nowMs = static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
  return nowMs - startTicks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

int main(int argc, char** argv) {
  orvanta::PrepareWebEngine();
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 3) {
    std::fprintf(stderr, "usage: first_frame <program folder> <movie.swf> [seconds to stay up]\n");
    return 2;
  }
  const int stayMs = args.size() > 3 ? args[3].toInt() * 1000 : 0;

  orvanta::MovieView view(args[1]);
  view.resize(751, 551);
  QObject::connect(&view, &orvanta::MovieView::movieStarted, [&] {
    std::printf("first_frame_ms %.0f\n", msSinceProcessStart());
    std::fflush(stdout);
    QTimer::singleShot(stayMs, &app, &QApplication::quit);
  });
  QObject::connect(&view, &orvanta::MovieView::movieUnavailable, [&](const QString&, const QString& notice) {
    std::fprintf(stderr, "%s\n", qPrintable(notice));
    app.exit(1);
  });
  QTimer::singleShot(60000, &app, [&] {
    std::fprintf(stderr, "no frame within 60 s\n");
    app.exit(3);
  });
  view.show();
  view.SetMovie(args[2]);
  return app.exec();
}
