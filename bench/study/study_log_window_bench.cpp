// The study log window (key L) over three years of daily use: from the key
// to the window on the screen, painted, with the figures read afresh. Run
// under an X display (xvfb-run).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>

#include "bench/study/three_years.h"
#include "services/study/study_database.h"
#include "services/study/study_statistics.h"
#include "windows/study/study_log_window.h"

namespace orvanta::study {
namespace {

void OpenStudyLogWindow(benchmark::State& state) {
  QTemporaryDir dir;
  const QString file = dir.filePath("study.sqlite");
  if (!MakeThreeYearsOfStudy(file, StudyNow())) return state.SkipWithError("the records were not made");
  StudyDatabase database({.file = file, .onUnavailable = [](const QString&) { std::abort(); }});
  for (auto _ : state) {
    StudyLogWindow window(
        nullptr, [&]() -> std::optional<StudyStatistics> { return ReadStudyStatistics(database, StudyNow()); });
    window.Toggle();
    if (!QTest::qWaitForWindowExposed(&window)) return state.SkipWithError("the window was not exposed");
    window.repaint();
    state.PauseTiming();  // closing it is not part of opening it
    window.close();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(OpenStudyLogWindow)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvanta::study

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
