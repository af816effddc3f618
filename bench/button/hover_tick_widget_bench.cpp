// The hover timer's tick on a real button widget while the pointer rests on
// it: the control asks the system for the pointer position and the window
// under it, and finds its own. At 1000 ticks a second, 10 us of CPU per tick
// is 1 % of a core. Needs an X display (run under xvfb-run).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCursor>
#include <QTest>
#include <QWidget>

#include "button/qt/button_widget.h"

namespace orvanta {
namespace {

void BM_HoverTickOnWidget(benchmark::State& state) {
  QWidget window;
  window.resize(300, 120);
  auto* button = new ButtonWidget(&window);
  button->move(40, 40);
  button->control().InitProperties();
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) {
    state.SkipWithError("the window was not shown");
    return;
  }
  QCursor::setPos(button->mapToGlobal(QPoint(10, 10)));
  QTest::qWait(50);
  if (button->WindowFromPoint(button->CursorPos()) != button->SurfaceWindow()) {
    state.SkipWithError("the pointer is not on the button");
    return;
  }
  switch (state.range(0)) {
    case 0:
      for (auto _ : state) button->control().OnTimer();
      break;
    case 1:  // the pointer position alone
      for (auto _ : state) benchmark::DoNotOptimize(button->CursorPos());
      break;
    default:  // the window under a point alone
      for (auto _ : state) benchmark::DoNotOptimize(button->WindowFromPoint(button->CursorPos()));
      break;
  }
}
// 0: a whole tick; 1: GetCursorPos only; 2: GetCursorPos and WindowFromPoint.
BENCHMARK(BM_HoverTickOnWidget)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
}  // namespace orvanta

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
