// Reading one key of a settings file of 1,000 keys, the last one in it, and
// the atomic write of the four course keys into the same file.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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

}  // namespace

}  // namespace orvanta
