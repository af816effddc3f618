// The study records with three years of daily use in them: logging a page
// view and a grade (what the window does on the GUI thread), and opening the
// review queue and the study log's figures.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdlib>

#include "bench/study/three_years.h"
#include "services/study/study_statistics.h"
#include "services/study/study_store.h"

namespace orvanta::study {
namespace {

QString MadeOnce(const QTemporaryDir& dir) {
  const QString file = dir.filePath("study.sqlite");
  if (!MakeThreeYearsOfStudy(file, StudyNow())) std::abort();
  return file;
}

// One records file for every benchmark, made once.
struct ThreeYears {
  static ThreeYears& Get() {
    static ThreeYears records;
    return records;
  }
  QTemporaryDir dir;
  StudyDatabase database{{.file = MadeOnce(dir), .onUnavailable = [](const QString&) { std::abort(); }}};
  FsrsScheduler scheduler;
  StudyStore store{database, scheduler};
};

void LogPageView(benchmark::State& state) {
  StudyStore& store = ThreeYears::Get().store;
  for (auto _ : state) {
    const auto view = store.StartPageView({"7", LessonMode::LessonText, 3}, StudyNow());
    store.FinishPageView(*view, std::chrono::seconds(42));
  }
}
BENCHMARK(LogPageView)->Unit(benchmark::kMillisecond);

void GradePage(benchmark::State& state) {
  StudyStore& store = ThreeYears::Get().store;
  int page = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(store.GradePage({"7", LessonMode::Words, ++page % 200 + 1}, Grade::Good, StudyNow(), {}));
}
BENCHMARK(GradePage)->Unit(benchmark::kMillisecond);

// The queue of today, and of a learner back after the given days away.
void OpenReviewQueue(benchmark::State& state) {
  StudyStore& store = ThreeYears::Get().store;
  const StudyTime by = StudyNow() + std::chrono::days(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(store.CardsDueBy(by));
  state.counters["due"] = static_cast<double>(store.CardsDueBy(by).size());
}
BENCHMARK(OpenReviewQueue)->Arg(0)->Arg(30)->Unit(benchmark::kMillisecond);

void ReadStudyLog(benchmark::State& state) {
  StudyDatabase& database = ThreeYears::Get().database;
  for (auto _ : state) benchmark::DoNotOptimize(ReadStudyStatistics(database, StudyNow()));
}
BENCHMARK(ReadStudyLog)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvanta::study

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
