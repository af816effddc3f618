// The course dialog with a catalogue of 10,000 courses (many.mdb): filling
// the list with records already read, reading the catalogue into the list,
// and the whole way from the click on "选择课程" to the dialog on the screen
// with its rows (layout, window, catalogue read by the helper, list, first
// paint). Run under an X display (xvfb-run); the catalogue helper is placed
// beside this program by the build, as it is beside the player.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "button/qt/picture_file_loader.h"
#include "platform/fonts/font_substitution.h"
#include "platform/shell/qt_message_box.h"
#include "services/settings.h"
#include "windows/course_dialog/course_dialog_host.h"
#include "windows/course_dialog/course_dialog_window.h"
#include "windows/course_dialog/course_list.h"
#include "windows/layout/lazy_window.h"

namespace {

constexpr int kCourses = 10000;

// A program folder with the program's artwork and layouts and many.mdb as
// its catalogue.
class ManyCoursesFolder {
 public:
  ManyCoursesFolder() {
    QFile::link(QStringLiteral(ASSETS_DIR), dir_.filePath(QStringLiteral("assets")));
    QDir(dir_.path()).mkpath(QStringLiteral("data"));
    QFile::copy(QStringLiteral(MANY_MDB), dir_.filePath(QStringLiteral("data/data.mdb")));
  }
  QString path() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
};

class QuietMainWindow final : public orvanta::MainWindowLink {
 public:
  void ChangeCourse(const orvanta::CourseChoice&) override {}
  void SetEnabled(bool) override {}
};

// No settings file: the dialog reads the defaults and its writes go nowhere.
class NoSettings final : public orvanta::Settings {
 public:
  QString ReadSetting(const QString&, const QString&, const QString& fallback) const override { return fallback; }
  void WriteSetting(const QString&, const QString&, const QString&) override {}
  bool WriteSettings(const QString&, const orvanta::SettingEntries&) override { return true; }
};

const orvanta::PictureFileLoader kPictures;

orvanta::WindowLayout DialogLayout() {
  return orvanta::LoadWindowLayout(QStringLiteral(ASSETS_DIR "/xzkc.layout"), &kPictures);
}

void BM_FillListWithReadCourses(benchmark::State& state) {
  const ManyCoursesFolder folder;
  const orvanta::CatalogueReadResult read = orvanta::ReadCatalogue(folder.path());
  if (!read.ok() || read.records.size() != kCourses) return state.SkipWithError("many.mdb was not read");
  const orvanta::WindowLayout layout = DialogLayout();
  std::optional<orvanta::CourseDialogWindow> window;
  for (auto _ : state) {
    state.PauseTiming();  // making and destroying the window are not part of it
    window.reset();
    window.emplace(layout);
    state.ResumeTiming();
    window->AddCourses(read.records);
    benchmark::DoNotOptimize(window->List().topLevelItemCount());
  }
  state.SetItemsProcessed(state.iterations() * kCourses);
}

void BM_ReadCatalogueIntoList(benchmark::State& state) {
  const ManyCoursesFolder folder;
  const orvanta::WindowLayout layout = DialogLayout();
  std::optional<orvanta::CourseDialogWindow> window;
  for (auto _ : state) {
    state.PauseTiming();
    window.reset();
    window.emplace(layout);
    state.ResumeTiming();
    window->AddCourses(orvanta::ReadCatalogue(folder.path()).records);
    if (window->List().topLevelItemCount() != kCourses) return state.SkipWithError("rows missing");
  }
  state.SetItemsProcessed(state.iterations() * kCourses);
}

void BM_ClickToDialogShownWithRows(benchmark::State& state) {
  const ManyCoursesFolder folder;
  QuietMainWindow main;
  NoSettings settings;
  orvanta::QtMessageBox messages;
  std::optional<orvanta::LazyWindow<orvanta::CourseDialogHost>> dialog;
  for (auto _ : state) {
    // A new dialog: its first showing makes the window and reads the catalogue.
    dialog.emplace(orvanta::LayoutSource{folder.path(), kPictures, messages}, QStringLiteral("xzkc.layout"),
                   QStringLiteral("打开选择课程窗口"), [&](const orvanta::WindowLayout& layout) {
                     return std::make_unique<orvanta::CourseDialogHost>(layout, orvanta::CourseDialogServices{
                                                                                    .lessonsFolder = folder.path(),
                                                                                    .main = main,
                                                                                    .settings = settings,
                                                                                    .PlayCue = [](int16_t) {},
                                                                                });
                   });
    orvanta::CourseDialogHost* host = dialog->Get();
    if (!host || !host->Show()) return state.SkipWithError("the dialog did not open");
    orvanta::CourseDialogWindow& window = host->Window();
    if (!QTest::qWaitForWindowExposed(&window)) return state.SkipWithError("the dialog was not exposed");
    // The rows arrive from the event loop once the helper has sent them.
    if (!QTest::qWaitFor([&] { return window.List().topLevelItemCount() == kCourses; }, 10000))
      return state.SkipWithError("rows missing");
    window.repaint();
    state.PauseTiming();  // closing and destroying the dialog are not part of it
    dialog.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_FillListWithReadCourses)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCatalogueIntoList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClickToDialogShownWithRows)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  orvanta::InstallFontSubstitutions();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
