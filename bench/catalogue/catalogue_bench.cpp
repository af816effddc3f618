// Reading a catalogue of 10,000 courses (many.mdb): the whole read through
// the helper process, and the player's share of it (parsing the stream and
// making the records) on its own.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <string_view>

#include "catalogue/catalogue_stream.h"
#include "catalogue/read_catalogue.h"

namespace {

// A program folder holding many.mdb as its catalogue.
class ManyCoursesFolder {
 public:
  ManyCoursesFolder() {
    QDir(dir_.path()).mkpath(QStringLiteral("data"));
    QFile::copy(QStringLiteral(MANY_MDB), dir_.filePath(QStringLiteral("data/data.mdb")));
  }
  QString path() const { return dir_.path(); }
  QString database() const { return dir_.filePath(QStringLiteral("data/data.mdb")); }

 private:
  QTemporaryDir dir_;
};

// CPU seconds used by finished child processes so far.
double ChildCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

const orvanta::CatalogueHelper kHelper{QStringLiteral(CATALOGUE_READER)};

void BM_ReadCatalogueManyCourses(benchmark::State& state) {
  const ManyCoursesFolder folder;
  const double helperCpuBefore = ChildCpuSeconds();
  for (auto _ : state) {
    const orvanta::CatalogueReadResult result = orvanta::ReadCatalogue(folder.path(), kHelper);
    if (!result.ok() || result.records.size() != 10000) {
      state.SkipWithError(result.reason.toStdString().c_str());
      break;
    }
    benchmark::DoNotOptimize(result.records.data());
  }
  state.SetItemsProcessed(state.iterations() * 10000);
  // The wall time includes the helper; this is its CPU time per read.
  state.counters["helper_cpu_ms"] =
      (ChildCpuSeconds() - helperCpuBefore) * 1000.0 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ReadCatalogueManyCourses)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ParseStreamManyCourses(benchmark::State& state) {
  const ManyCoursesFolder folder;
  QProcess helper;
  helper.start(kHelper.program, {folder.database()});
  helper.waitForFinished();
  const QByteArray bytes = helper.readAllStandardOutput();
  const std::string_view stream(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  for (auto _ : state) {
    const orvanta::CatalogueStream parsed = orvanta::ParseCatalogueStream(stream);
    QList<orvanta::CourseRecord> records;
    records.reserve(static_cast<qsizetype>(parsed.rows.size()));
    for (const orvanta::CatalogueRow& row : parsed.rows) {
      records.append({QString::fromStdString(row[0]), QString::fromStdString(row[1]), QString::fromStdString(row[2]),
                      QString::fromStdString(row[3])});
    }
    benchmark::DoNotOptimize(records.data());
  }
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ParseStreamManyCourses)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);  // QProcess wants one
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
