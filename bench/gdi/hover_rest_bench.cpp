// The whole cost of a pointer resting on a button: the 1 ms hover timer's
// wake-ups, the event loop and the ticks, measured as the process's CPU time
// over one second of real time, against the same second with the pointer
// off the button. Each iteration is one real second, so the CPU column in
// milliseconds divided by 10 is the share of one core in per cent. Needs an
// X display (run under xvfb-run).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "button/qt/button_widget.h"

namespace {

void BM_PointerRestingOneSecond(benchmark::State& state) {
  const bool onButton = state.range(0) == 1;
  QWidget window;
  window.setGeometry(100, 100, 300, 120);
  auto* button = new orvanta::ButtonWidget(&window);
  button->move(40, 40);
  button->control().InitProperties();
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) {
    state.SkipWithError("the window was not shown");
    return;
  }
  QCursor::setPos(0, 0);
  QTest::qWait(50);
  if (onButton) {
    // Two moves: the first starts the hover timer, the second draws Over.
    QCursor::setPos(button->mapToGlobal(QPoint(10, 10)));
    QTest::qWait(50);
    QCursor::setPos(button->mapToGlobal(QPoint(12, 10)));
    QTest::qWait(50);
    if (!button->TimerEnabled()) {
      state.SkipWithError("the hover timer did not start");
      return;
    }
  }
  for (auto _ : state) {
    // A plain event loop, as the program runs (QTest::qWait would poll).
    QEventLoop loop;
    QTimer::singleShot(1000, &loop, &QEventLoop::quit);
    loop.exec();
  }
}
// 0: pointer off the button (the idle baseline); 1: resting on it.
BENCHMARK(BM_PointerRestingOneSecond)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
