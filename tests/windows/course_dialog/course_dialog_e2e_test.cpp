// The course dialog in the real program on the demo catalogue, driven as a
// user drives it: the main window's "选择课程", clicks on the list, OK and
// Cancel. What happened is read from the screen, the settings file and the
// sound the program played.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QThread>
#include <utility>

#include "button/qt/picture_file_loader.h"
#include "platform/fonts/font_substitution.h"
#include "tests/support/private_sound_server.h"
#include "tests/support/process_tree.h"
#include "tests/support/program_under_test.h"
#include "windows/course_dialog/course_dialog_window.h"
#include "windows/course_dialog/course_list.h"

namespace orvanta::e2e {
namespace {

// The demo catalogue's second course; its full-text movie is made green.
const QString kCourse2Title = QStringLiteral("第二课 问候与介绍");
// The same title with its last five characters in Korean, outside GBK.
const QString kKoreanCourse2Title = QStringLiteral("第二课 인사 소개");
// A bare spot of the dialog's title strip, where the pointer rests.
constexpr QPoint kDialogRest(200, 12);

// Where things lie inside the dialog: measured on a twin of the dialog made
// from the same layout with the same fonts, never shown on the screen.
class DialogPlaces {
 public:
  explicit DialogPlaces(const QString& programFolder) {
    static bool fontsInstalled = false;
    if (!std::exchange(fontsInstalled, true)) InstallFontSubstitutions();
    static const PictureFileLoader pictures;
    layout_ = LoadWindowLayout(programFolder + "/assets/xzkc.layout", &pictures);
    twin_ = std::make_unique<CourseDialogWindow>(layout_);
    twin_->setAttribute(Qt::WA_DontShowOnScreen);
    twin_->AddCourses(QList<CourseRecord>(3));
    twin_->show();
  }

  QPoint Centre(std::string_view control) const { return layout_.Control(control).geometry.center(); }
  QRect Area(std::string_view control) const { return layout_.Control(control).geometry; }
  QPoint Row(int row) const {
    CourseList& list = twin_->List();
    return list.viewport()->mapTo(twin_.get(), list.visualItemRect(list.topLevelItem(row)).center());
  }
  // The list as far as it is in view.
  QRect ListArea() const {
    const ControlLayout& list = layout_.Control("list1");
    return list.geometry.translated(layout_.Control("Picture1").geometry.topLeft())
        .intersected(layout_.Control("Picture1").geometry);
  }

 private:
  WindowLayout layout_;
  std::unique_ptr<CourseDialogWindow> twin_;
};

class CourseDialogE2e : public ::testing::Test {
 protected:
  // Course "1" with the installation prompt answered, so the main window
  // starts enabled; course 2's full-text movie is the green test movie.
  ::testing::AssertionResult Start(const QString& title = QStringLiteral("第一课")) {
    if (!program.ok()) return ::testing::AssertionFailure() << program.Error().toStdString();
    program.WriteSettings(QStringLiteral("[study]\r\nkecheng=%1\r\nwenjianjia=1\r\nkewen=3\r\ndanci=0\r\n"
                                         "[setup]\r\nanzhuang=shi\r\n")
                              .arg(title));
    QDir().mkpath(program.Folder().file("movie/2"));
    QFile::copy(program.Folder().file("movie/1/kewen/2.swf"), program.Folder().file("movie/2/quanwen.swf"));
    if (!program.Start()) return ::testing::AssertionFailure() << program.Error().toStdString();
    if (!program.WaitForMovie("head.swf", kFirstFrameTimeoutMs))
      return ::testing::AssertionFailure() << "no intro movie\n" << program.Error().toStdString();
    return ::testing::AssertionSuccess();
  }

  // The program's visible 400 x 600 window. Found by size: xdotool's title
  // search does not tell "选择课程" from other titles.
  std::optional<QRect> DialogRect() const {
    QProcess search;
    search.start("xdotool", {"search", "--onlyvisible", "--pid", QString::number(program.Pid())});
    if (!search.waitForFinished(kReactionTimeoutMs)) return std::nullopt;
    for (const QByteArray& line : search.readAllStandardOutput().split('\n')) {
      if (line.trimmed().isEmpty()) continue;
      const std::optional<QRect> rect = WindowRect(line.trimmed().toULongLong());
      if (rect && rect->size() == QSize(400, 600)) return rect;
    }
    return std::nullopt;
  }

  // "选择课程" on the main window, until the dialog is on the screen.
  // Opens the dialog and, with `withRows`, waits for the catalogue's rows:
  // the list fills once the read has ended, and then stands still.
  ::testing::AssertionResult OpenDialog(bool withRows = true) {
    if (!program.Click("kechengbtn")) return ::testing::AssertionFailure() << "xdotool failed";
    if (!WaitUntil([&] { return DialogRect().has_value(); }, kReactionTimeoutMs))
      return ::testing::AssertionFailure() << "the dialog did not appear\n" << program.Error().toStdString();
    dialogRect = *DialogRect();
    // Painted: the page around the list shows its own colour.
    const QPoint page = dialogRect.topLeft() + QPoint(28, 300);
    if (!WaitUntil([&] { return (ScreenPixel(page) & 0xFFFFFF) == 0xFBFBFB; }, kReactionTimeoutMs))
      return ::testing::AssertionFailure()
             << "the dialog at " << dialogRect.x() << "," << dialogRect.y() << " " << dialogRect.width() << "x"
             << dialogRect.height() << " was not painted: its page shows #" << std::hex
             << (ScreenPixel(page) & 0xFFFFFF);
    if (!withRows) return ::testing::AssertionSuccess();
    if (!WaitUntil([&] { return !CatalogueHelperRunning(); }, kReactionTimeoutMs))
      return ::testing::AssertionFailure() << "the catalogue read did not end";
    QImage list = ListShown();
    const bool still = WaitUntil(
        [&] {
          QThread::msleep(300);
          const QImage now = ListShown();
          return std::exchange(list, now) == now;
        },
        kReactionTimeoutMs);
    return still ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "the list kept changing";
  }

  // A user's click at `at` in the dialog: two small moves onto it (a skinned
  // button tracks the pointer), press and release, then the pointer rests.
  bool ClickInDialog(const QPoint& at) {
    const QPoint target = dialogRect.topLeft() + at;
    const QPoint near = target - QPoint(3, 1);
    const QPoint rest = dialogRect.topLeft() + kDialogRest;
    return Xdotool({"mousemove", QString::number(near.x()), QString::number(near.y()), "sleep", "0.05", "mousemove",
                    QString::number(target.x()), QString::number(target.y()), "sleep", "0.05", "click", "1", "sleep",
                    "0.05", "mousemove", QString::number(rest.x()), QString::number(rest.y())});
  }

  // The pointer on a bare spot of the dialog, where no tooltip comes up (the
  // main window's resting spot lies on OK).
  bool RestInDialog() {
    const QPoint rest = dialogRect.topLeft() + kDialogRest;
    return Xdotool({"mousemove", QString::number(rest.x()), QString::number(rest.y())});
  }

  ::testing::AssertionResult Close(const char* button) {
    if (!ClickInDialog(places.Centre(button))) return ::testing::AssertionFailure() << "xdotool failed";
    if (!WaitUntil([&] { return !DialogRect(); }, kReactionTimeoutMs))
      return ::testing::AssertionFailure() << button << " left the dialog open";
    return ::testing::AssertionSuccess();
  }

  // The program's message boxes: its other windows but the dialog and
  // tooltips (one line high).
  QList<XWindow> MessageBoxes() const {
    QList<XWindow> boxes = program.OtherWindows();
    boxes.removeIf([](XWindow window) {
      const std::optional<QRect> rect = WindowRect(window);
      return !rect || rect->size() == QSize(400, 600) || rect->height() < 40;
    });
    return boxes;
  }

  QString Settings() const { return QStringDecoder("GB18030").decode(program.SettingsBytes()); }

  static QByteArray DemoCatalogue() {
    QFile demo(ProgramUnderTest::BuiltProgramFolder() + "/data/data.mdb");
    return demo.open(QIODevice::ReadOnly) ? demo.readAll() : QByteArray();
  }

  // The program finds `catalogue` as its data/data.mdb.
  void UseCatalogue(const QByteArray& catalogue) {
    QFile::remove(program.Folder().file("data"));
    program.Folder().write("data/data.mdb", catalogue);
  }

  // The demo catalogue with course 2's title replaced by one of the same
  // length: the file holds titles as UTF-16 text.
  ::testing::AssertionResult UseCatalogueRetitling(const QString& old, const QString& title) {
    QByteArray catalogue = DemoCatalogue();
    const auto utf16 = [](const QString& text) {
      return QByteArray(QStringEncoder(QStringEncoder::Utf16LE).encode(text));
    };
    const qsizetype at = catalogue.indexOf(utf16(old));
    if (at < 0 || old.size() != title.size()) return ::testing::AssertionFailure() << "cannot retitle course 2";
    catalogue.replace(at, old.size() * 2, utf16(title));
    UseCatalogue(catalogue);
    return ::testing::AssertionSuccess();
  }

  // A new start of the program on the settings file this one wrote shows
  // `title` in its title label.
  void ExpectNextStartShows(const QImage& title) {
    ProgramUnderTest next;
    ASSERT_TRUE(next.ok()) << next.Error().toStdString();
    next.Folder().write("setting/system.ini", program.SettingsBytes());
    ASSERT_TRUE(next.Start()) << next.Error().toStdString();
    ASSERT_TRUE(next.WaitForMovie("head.swf", kFirstFrameTimeoutMs));
    EXPECT_EQ(next.GrabControl("tishilabel"), title) << "the next start shows another title";
  }

  QImage ListShown() const { return Grab(places.ListArea().translated(dialogRect.topLeft())); }
  QImage ControlShown(std::string_view control) const {
    return Grab(places.Area(control).translated(dialogRect.topLeft()));
  }

  // The program folder's catalogue helper replaced by the test's stand-in,
  // which obeys `orders` written as the catalogue.
  ::testing::AssertionResult UseFakeCatalogueReader(const QByteArray& orders) {
    const QString helper = program.Folder().file("orvanta-catalogue-reader");
    QFile::remove(program.Folder().file("data"));  // a link to the built program's catalogue
    program.Folder().write("data/data.mdb", orders);
    if (!QFile::remove(helper) || !QFile::copy(QStringLiteral(FAKE_CATALOGUE_READER), helper))
      return ::testing::AssertionFailure() << "cannot place the fake catalogue reader";
    return ::testing::AssertionSuccess();
  }

  // Whether the program's catalogue helper is running (not yet reaped
  // counts as ended).
  bool CatalogueHelperRunning() const {
    for (pid_t pid : ProcessTree(program.Pid())) {
      QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
      if (!stat.open(QIODevice::ReadOnly)) continue;
      const QByteArray line = stat.readAll();
      // "pid (name) state ...", the name cut to 15 bytes.
      const qsizetype nameEnd = line.lastIndexOf(')');
      if (line.contains("(orvanta-catalog)") && nameEnd > 0 && line.mid(nameEnd + 2, 1) != "Z") return true;
    }
    return false;
  }

  ProgramUnderTest program;
  DialogPlaces places{ProgramUnderTest::BuiltProgramFolder()};
  QRect dialogRect;
};

TEST_F(CourseDialogE2e, ChoosingCoursesStoresThemAndPlaysTheirFullTextMovie) {
  PrivateSoundServer sound;  // before the start: the program plays into it
  ASSERT_TRUE(sound.running());
  ASSERT_TRUE(Start());
  const QImage titleAtStart = program.GrabControl("tishilabel");

  // OK without any click confirms the dialog's design choice.
  ASSERT_TRUE(OpenDialog());
  EXPECT_EQ(dialogRect, QRect(QPoint((1024 - 400) / 2, (768 - 600) / 2), QSize(400, 600)));
  const QImage listAtFirstOpening = ListShown();
  ASSERT_TRUE(Close("okbtn"));
  EXPECT_TRUE(program.WaitForMovie("1/quanwen.swf")) << program.MovieShowing().toStdString();
  EXPECT_TRUE(Settings().contains(
      QStringLiteral("[study]\r\nkecheng=第一课 基本会话\r\nwenjianjia=1\r\nkewen=3\r\ndanci=0\r\n")))
      << Settings().toStdString();

  // The second opening shows the same list: no row was added again.
  ASSERT_TRUE(OpenDialog());
  EXPECT_EQ(ListShown(), listAtFirstOpening);

  // A click on course 2, Cancel: nothing changes yet.
  ASSERT_TRUE(ClickInDialog(places.Row(1)));
  const QByteArray settingsBefore = program.SettingsBytes();
  ASSERT_TRUE(Close("cancelbtn"));
  QThread::msleep(1500);
  EXPECT_EQ(program.MovieShowing(), "1/quanwen.swf");
  EXPECT_EQ(program.SettingsBytes(), settingsBefore);

  // Reopened, OK without a new click confirms course 2, with two click cues.
  ASSERT_TRUE(OpenDialog());
  sound.startRecording();
  ASSERT_TRUE(Close("okbtn"));
  EXPECT_TRUE(program.WaitForMovie("1/kewen/2.swf"))
      << "course 2's full-text movie; showing " << program.MovieShowing().toStdString();
  const QByteArray heard = sound.stopRecording();
  EXPECT_TRUE(ContainsSamples(heard, WavSamples(program.Folder().file("music/click.wav"))));
  const QByteArray stored = program.SettingsBytes();
  QStringEncoder gbk("GBK");
  const QByteArray titleInGbk = gbk.encode(QStringLiteral("kecheng=") + kCourse2Title);
  EXPECT_TRUE(stored.contains(titleInGbk)) << "the title in GBK";
  EXPECT_TRUE(Settings().contains(QStringLiteral("wenjianjia=2\r\nkewen=4\r\ndanci=3\r\n")))
      << Settings().toStdString();
  const QImage titleChosen = program.GrabControl("tishilabel");
  EXPECT_NE(titleChosen, titleAtStart) << "the title label did not change";

  // The next start shows the chosen course's title.
  ExpectNextStartShows(titleChosen);
}

TEST_F(CourseDialogE2e, ADamagedCatalogueOpensTheDialogWithItsMessage) {
  // A copy of the demo catalogue whose first page is overwritten.
  QByteArray damaged = DemoCatalogue();
  ASSERT_GT(damaged.size(), 4096);
  damaged.replace(0, 4096, QByteArray(4096, '\0'));
  UseCatalogue(damaged);
  ASSERT_TRUE(Start());

  ASSERT_TRUE(OpenDialog());
  ASSERT_TRUE(WaitUntil([&] { return !MessageBoxes().isEmpty(); }, kReactionTimeoutMs)) << "no message box";
  ASSERT_TRUE(program.PressReturn(MessageBoxes().first()));
  EXPECT_TRUE(WaitUntil([&] { return MessageBoxes().isEmpty(); }, kReactionTimeoutMs));
  EXPECT_TRUE(DialogRect().has_value()) << "the dialog went away with the message";

  ASSERT_TRUE(Close("okbtn"));
  EXPECT_TRUE(program.WaitForMovie("1/quanwen.swf")) << program.MovieShowing().toStdString();
  EXPECT_TRUE(Settings().contains(QStringLiteral("kecheng=第一课 基本会话\r\n"))) << Settings().toStdString();
  EXPECT_TRUE(program.Running());
}

// A title outside GBK (Chinese and Korean) lands in the settings file whole,
// in GB18030, and the next start shows it again.
TEST_F(CourseDialogE2e, AKoreanTitleSurvivesTheSettingsFileAndARestart) {
  ASSERT_TRUE(UseCatalogueRetitling(kCourse2Title, kKoreanCourse2Title));
  ASSERT_TRUE(Start());
  const QImage titleAtStart = program.GrabControl("tishilabel");

  ASSERT_TRUE(OpenDialog());
  ASSERT_TRUE(ClickInDialog(places.Row(1)));
  ASSERT_TRUE(Close("okbtn"));
  EXPECT_TRUE(program.WaitForMovie("1/kewen/2.swf"))
      << "course 2's full-text movie; showing " << program.MovieShowing().toStdString();
  const QByteArray stored = program.SettingsBytes();
  QStringEncoder gb18030("GB18030");
  const QByteArray titleLine =
      gb18030.encode(QStringLiteral("\r\nkecheng=") + kKoreanCourse2Title + QStringLiteral("\r\n"));
  EXPECT_TRUE(stored.contains(titleLine)) << "the title in GB18030: " << stored.toHex(' ').toStdString();
  EXPECT_TRUE(Settings().contains(QStringLiteral("wenjianjia=2\r\nkewen=4\r\ndanci=3\r\n")))
      << Settings().toStdString();
  const QImage titleChosen = program.GrabControl("tishilabel");
  EXPECT_NE(titleChosen, titleAtStart) << "the title label did not change";
  ExpectNextStartShows(titleChosen);
}

// A catalogue whose helper hangs until the program stops it at its time limit
// (5 s): the dialog comes up and answers meanwhile, and the failed read is
// told after it, with the rows the helper held in the list.
TEST_F(CourseDialogE2e, ACatalogueThatHangsLeavesTheDialogAnswering) {
  ASSERT_TRUE(UseFakeCatalogueReader("hang"));
  ASSERT_TRUE(Start());

  ASSERT_TRUE(OpenDialog(/*withRows=*/false));
  EXPECT_TRUE(CatalogueHelperRunning()) << "the dialog came up only after the read";
  ASSERT_TRUE(RestInDialog());
  const QImage listWhileReading = ListShown();
  EXPECT_TRUE(MessageBoxes().isEmpty()) << "told before the read ended";
  ASSERT_TRUE(Close("cancelbtn"));
  EXPECT_TRUE(CatalogueHelperRunning()) << "Cancel was answered only after the read (or the machine took over 5 s)";

  ASSERT_TRUE(OpenDialog(/*withRows=*/false));
  ASSERT_TRUE(WaitUntil([&] { return !MessageBoxes().isEmpty(); }, kReactionTimeoutMs)) << "no message after the read";
  EXPECT_FALSE(CatalogueHelperRunning());
  ASSERT_TRUE(program.PressReturn(MessageBoxes().first()));
  EXPECT_TRUE(WaitUntil([&] { return MessageBoxes().isEmpty(); }, kReactionTimeoutMs));
  EXPECT_NE(ListShown(), listWhileReading) << "the rows did not arrive";

  ASSERT_TRUE(Close("okbtn"));
  EXPECT_TRUE(program.WaitForMovie("1/quanwen.swf")) << program.MovieShowing().toStdString();
  EXPECT_TRUE(Settings().contains(QStringLiteral("kecheng=第一课 基本会话\r\n"))) << Settings().toStdString();
}

// Markup in a course title, from the settings and from the catalogue, is
// shown as written: the picture it names (magenta) never appears.
TEST_F(CourseDialogE2e, MarkupInACourseTitleIsShownAsWritten) {
  QImage marker(16, 16, QImage::Format_RGB32);
  marker.fill(QColor(0xFF, 0x00, 0xFF));
  ASSERT_TRUE(marker.save(program.Folder().file("marker.png")));
  const QString title = "<img src=" + program.Folder().file("marker.png") + "><b>标记</b>";
  const auto showsMarker = [](const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if ((image.pixel(x, y) & 0xFFFFFF) == 0xFF00FFu) return true;
    return false;
  };
  ASSERT_TRUE(UseFakeCatalogueReader(("title " + title).toUtf8()));
  ASSERT_TRUE(Start(title));
  EXPECT_FALSE(showsMarker(program.GrabControl("tishilabel"))) << "the title from the settings";
  EXPECT_NE(program.GrabControl("tishilabel"), program.BackgroundOf("tishilabel")) << "no text shown";

  ASSERT_TRUE(OpenDialog());
  const QImage designChoice = ControlShown("Label1");
  // The row is there once the read has ended; click it until Label1 shows it.
  ASSERT_TRUE(WaitUntil([&] { return ClickInDialog(places.Row(0)) && ControlShown("Label1") != designChoice; },
                        kReactionTimeoutMs, 500))
      << "the catalogue's course could not be chosen";
  EXPECT_FALSE(showsMarker(ControlShown("Label1")));
  EXPECT_FALSE(showsMarker(ListShown()));
  ASSERT_TRUE(Close("okbtn"));
  EXPECT_TRUE(program.WaitForMovie("1/quanwen.swf")) << program.MovieShowing().toStdString();
  EXPECT_TRUE(Settings().contains("kecheng=" + title + "\r\n")) << Settings().toStdString();
  EXPECT_FALSE(showsMarker(program.GrabControl("tishilabel"))) << "the title from the catalogue";
}

}  // namespace
}  // namespace orvanta::e2e
