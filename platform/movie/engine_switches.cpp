#include "platform/movie/engine_switches.h"

#include <QThread>
#include <algorithm>

#include "platform/movie/movie_scheme.h"

namespace orvanta {

namespace {
constexpr char kSwitchesVariable[] = "QTWEBENGINE_CHROMIUM_FLAGS";
}

QString EngineSwitches(const QString& userSwitches, int cores) {
  if (userSwitches.contains(QStringLiteral("--js-flags"))) return userSwitches;
  // The engine reads the variable as a command line: the quotes keep the
  // script engine's flags one switch.
  const QString ours = QStringLiteral("\"--js-flags=--wasm-lazy-compilation --wasm-num-compilation-tasks=%1\"")
                           .arg(std::max(1, cores - 1));
  return userSwitches.trimmed().isEmpty() ? ours : userSwitches + QLatin1Char(' ') + ours;
}

void PrepareWebEngine() {
  qputenv(kSwitchesVariable,
          EngineSwitches(qEnvironmentVariable(kSwitchesVariable), QThread::idealThreadCount()).toLocal8Bit());
  RegisterMovieScheme();
}

}  // namespace orvanta
