// Reading one key of a settings file of 1,000 keys, the last one in it, and
// the atomic write of the four course keys into the same file; the start's
// move of a journal of places into a settings file.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <utility>

#include "services/place_journal.h"
#include "services/settings_store.h"

namespace orvanta {

namespace {

struct ThousandKeyFile {
  QTemporaryDir dir;
  ThousandKeyFile() {
    QDir(dir.path()).mkpath("setting");
    QFile file(dir.filePath("setting/system.ini"));
    if (!file.open(QIODevice::WriteOnly)) std::abort();
    for (int section = 0; section < 10; ++section) {
      file.write(QByteArray("[section") + QByteArray::number(section) + "]\r\n");
      for (int key = 0; key < 100; ++key)
        file.write("key" + QByteArray::number(key) + "=value of key " + QByteArray::number(key) + "\r\n");
    }
  }
};

void ReadSettingOf1000Keys(benchmark::State& state) {
  ThousandKeyFile file;
  SettingsStore store(file.dir.filePath("setting/system.ini"));
  for (auto _ : state) benchmark::DoNotOptimize(store.ReadSetting("section9", "key99", "none"));
}
BENCHMARK(ReadSettingOf1000Keys);

void WriteCourseInto1000Keys(benchmark::State& state) {
  ThousandKeyFile file;
  SettingsStore store(file.dir.filePath("setting/system.ini"));
  for (auto _ : state)
    store.WriteSettings("study", {{"kecheng", "第二课"}, {"wenjianjia", "2"}, {"kewen", "4"}, {"danci", "3"}});
}
BENCHMARK(WriteCourseInto1000Keys);

void WriteLines(const QString& path, const QByteArray& header, int lines, const char* value) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) std::abort();
  file.write(header);
  QByteArray block;
  for (int i = 0; i < lines; ++i) {
    block += "course" + QByteArray::number(i % 40000) + '=' + value + "\r\n";
    if (block.size() > (1 << 20)) file.write(std::exchange(block, {}));
  }
  file.write(block);
}

// The start after a run that left a journal of `state.range(0)` places
// (3 million are 62 MB), into a settings file that already holds 32,000.
void MoveJournalIntoSettings(benchmark::State& state) {
  QTemporaryDir dir;
  const QString settingsFile = dir.filePath("system.ini"), journal = PlaceJournal::PathFor(settingsFile);
  WriteLines(settingsFile, "[study]\r\nwenjianjia=1\r\n[lastplace]\r\n", 32000, "kewen 2");
  WriteLines(dir.filePath("journal"), "[lastplace]\r\n", int(state.range(0)), "danci 3");
  SettingsStore settings(settingsFile);
  for (auto _ : state) {
    state.PauseTiming();
    QFile::remove(journal);
    if (!QFile::copy(dir.filePath("journal"), journal)) std::abort();
    state.ResumeTiming();
    PlaceJournal(settingsFile, settings).MoveIntoSettings();
  }
}
BENCHMARK(MoveJournalIntoSettings)->Arg(32000)->Arg(3000000)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace orvanta
