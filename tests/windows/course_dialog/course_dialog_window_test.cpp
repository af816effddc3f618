// The Qt dialog on a real display: its frame, the list and its columns,
// clicks and keys on the list, the buttons, the focus and the tab order, and
// a catalogue read that hangs.
#include "windows/course_dialog/course_dialog_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstring>
#include <optional>

#include "button/qt/button_widget.h"
#include "button/qt/picture_file_loader.h"
#include "catalogue/read_catalogue.h"
#include "tests/support/temp_program_folder.h"
#include "tests/windows/course_dialog/fake_dialog_world.h"
#include "tests/windows/course_dialog/print_qstring.h"
#include "windows/course_dialog/course_dialog_host.h"
#include "windows/course_dialog/course_list.h"
#include "windows/layout/lazy_window.h"

namespace orvanta {
namespace {

// The unnamed namespace keeps these constants local to this file, so the same names in another
// test file do not clash when linked.
const CourseRecord kLesson2 = Course("第二课 问候", "2", "4", "3");
const CourseRecord kLesson3 = Course("第三课 购物", "3", "2", "2");

WindowLayout DialogLayout() {
  // Static, so the loader outlives this call, whatever the layout does with the pointer it is
  // given.
  static const PictureFileLoader pictures;
  return LoadWindowLayout(qEnvironmentVariable("ORVANTA_ASSETS") + "/xzkc.layout", &pictures);
}

// The real window is the dialog's view here, while the main window, messages and settings stay
// faked. Showing, hiding and adding rows therefore leave no entries in world.log, and the tests
// look at the window itself for them.
class CourseDialogWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The records must be set before Show, which reads them. Waiting for exposure then makes sure
    // that clicks, focus and geometry are tested on a window that is really on the screen.
    world.catalogue.records = {kLesson2, kLesson3};
    window.Attach(dialog);
    dialog.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  QLabel* Label(const char* name) { return window.Controls().As<QLabel>(name); }
  // Reads the labels rather than the dialog, so it checks what reached the window. Hidden labels
  // still hold their text, so all four fields can be compared.
  CourseRecord ShownChoice() {
    return {Label("Label1")->text(), Label("wenjianjia")->text(), Label("kewen")->text(), Label("danci")->text()};
  }
  // Clicks the middle of the title of `row`.
  void ClickRow(int row, Qt::KeyboardModifiers modifiers = {}) {
    CourseList& list = window.List();
    // visualItemRect gives viewport coordinates, so the click must go to the viewport and not to
    // the list around it. The row must exist, as topLevelItem returns null for one out of range.
    const QRect area = list.visualItemRect(list.topLevelItem(row));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers, area.center());
  }

  // The order of these members matters: the window is built from the layout, and the dialog from
  // the window and the world. Destruction runs in reverse, so the dialog goes first.
  WindowLayout layout = DialogLayout();
  FakeDialogWorld world;
  CourseDialogWindow window{layout};
  CourseDialog dialog{CourseDialogPorts{
                          .view = window,
                          .main = world,
                          .messages = world,
                          .ReadCatalogue = [this](const CatalogueReadDone& done) { done(world.catalogue); },
                          .settings = world.settings,
                          .PlayCue = [this](int16_t code) { world.log << QStringLiteral("cue %1").arg(code); },
                      },
                      window.DesignChoice()};
};

TEST_F(CourseDialogWindowTest, IsAFramelessToolWindowInTheMiddleOfTheScreen) {
  EXPECT_EQ(window.windowTitle(), "选择课程");
  EXPECT_EQ(window.size(), QSize(400, 600));
  EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
  // Qt's window types share bits, so the type is cut out with the mask and compared as a whole; a
  // test of single bits could also match another type.
  EXPECT_EQ(window.windowFlags() & Qt::WindowType_Mask, Qt::Tool) << "no task-bar entry";
  const QPoint offset = window.frameGeometry().center() - window.screen()->availableGeometry().center();
  // The two distances are added, so one pixel off in both directions gives 2 and still passes.
  // This leaves room for rounding of the centre points.
  EXPECT_LE(offset.manhattanLength(), 2);
}

TEST_F(CourseDialogWindowTest, StartsWithTheDesignChoice) {
  EXPECT_EQ(window.DesignChoice(), FakeDialogWorld::kDesign);
  EXPECT_EQ(ShownChoice(), FakeDialogWorld::kDesign);
  EXPECT_TRUE(Label("Label1")->isVisible());
  for (const char* hidden : {"wenjianjia", "kewen", "danci"}) EXPECT_FALSE(Label(hidden)->isVisible()) << hidden;
}

TEST_F(CourseDialogWindowTest, ListShowsTitlesUnderFourColumnsAndHoldsTheRestBeyondItsEdge) {
  CourseList& list = window.List();
  EXPECT_EQ(list.parentWidget(), window.Controls().Widget("Picture1"));
  // Geometry is relative to the parent, so the list begins 8 pixels inside Picture1, not inside
  // the window.
  EXPECT_EQ(list.geometry(), QRect(8, 0, 337, 537));
  ASSERT_EQ(list.columnCount(), 4);
  const QStringList headers{"标题", "文件夹", "课文", "单词"};
  for (int column = 0; column < 4; ++column) EXPECT_EQ(list.headerItem()->text(column), headers[column]);
  // The first column is as wide as the whole list, which pushes the other three past its right
  // edge while their texts stay in the items.
  EXPECT_EQ(list.columnWidth(0), list.width());
  ASSERT_EQ(list.topLevelItemCount(), 2);
  EXPECT_EQ(list.topLevelItem(1)->text(0), kLesson3.biaoti);
  EXPECT_EQ(list.topLevelItem(1)->text(3), kLesson3.danci);
  // family() returns the name that was asked for, so this holds even on a machine without that
  // font.
  EXPECT_EQ(list.font().family(), "宋体");
}

TEST_F(CourseDialogWindowTest, PageAroundTheListHasItsOwnColour) {
  const QImage image = window.grab().toImage();
  // The mask removes the alpha byte, so an opaque 0xFFFBFBFB compares as 0xFBFBFB. The point is
  // given in pixels of the grabbed image, which match window coordinates at a display scale of 1.
  EXPECT_EQ(image.pixel(28, 300) & 0xFFFFFF, 0xFBFBFBu) << "Picture1 left of the list";
}

TEST_F(CourseDialogWindowTest, AClickOnARowSetsThePendingChoiceAndAKeyMoveDoesNot) {
  ClickRow(1);
  EXPECT_EQ(dialog.PendingChoice(), kLesson3);
  EXPECT_EQ(ShownChoice(), kLesson3);
  window.List().setFocus();
  QTest::keyClick(window.List().viewport(), Qt::Key_Up);
  // Checked first with ASSERT: if the key had not moved the selection from row 1 to row 0, an
  // unchanged pending choice would prove nothing.
  ASSERT_EQ(window.List().SelectedCourse(), kLesson2) << "the key moved the selection";
  EXPECT_EQ(dialog.PendingChoice(), kLesson3);
  EXPECT_EQ(ShownChoice(), kLesson3);
}

TEST_F(CourseDialogWindowTest, AClickThatLeavesNoRowSelectedKeepsThePendingChoice) {
  CourseList& list = window.List();
  // A point 20 pixels above the bottom of the viewport lies below the two rows, so the click hits
  // no item.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(20, list.viewport()->height() - 20));
  EXPECT_FALSE(list.SelectedCourse());
  EXPECT_EQ(dialog.PendingChoice(), FakeDialogWorld::kDesign);
  ClickRow(0);
  ClickRow(0, Qt::ControlModifier);  // takes the selection away
  EXPECT_FALSE(list.SelectedCourse());
  EXPECT_EQ(dialog.PendingChoice(), kLesson2);
}

TEST_F(CourseDialogWindowTest, OkAndCancelReachTheDialog) {
  world.log.clear();
  // Emitting the signal directly tests how the button is connected to the dialog, without
  // depending on where the button lies or on the mouse.
  emit window.Controls().Button("cancelbtn")->clicked();
  EXPECT_EQ(world.log, (QStringList{"cue 63", "main enabled 1"}));
  EXPECT_FALSE(window.isVisible());
  dialog.Show();
  world.log.clear();
  emit window.Controls().Button("okbtn")->clicked();
  EXPECT_EQ(world.log.first(), "cue 63");
  EXPECT_EQ(world.log.filter("write study: ").size(), 1) << world.log.join(" | ").toStdString();
  EXPECT_FALSE(window.isVisible());
}

TEST_F(CourseDialogWindowTest, OnlyOkAndCancelCloseIt) {
  // close() returns false when the window ignores the close event.
  EXPECT_FALSE(window.close()) << "a close request would leave the main window disabled";
  EXPECT_TRUE(window.isVisible());
}

TEST_F(CourseDialogWindowTest, CancelHoldsTheFocusFirstAndTabGoesOnToOkAndTheList) {
  // Keyboard focus belongs to the active window, so the focus checks have to wait until this one
  // is active.
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  EXPECT_EQ(QApplication::focusWidget(), window.Controls().Widget("cancelbtn"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), window.Controls().Widget("okbtn"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), &window.List());
}

// The dialog on the real read of a catalogue whose helper hangs until its
// time limit: the event loop runs on meanwhile, so a timer fires and its
// click on Cancel is answered before the rows arrive.
TEST(CourseDialogHangingCatalogueTest, TheDialogAnswersWhileTheHelperHangs) {
  TempProgramFolder folder;
  folder.write("data/data.mdb", "hang");
  // The times are far apart on purpose: the click comes after 200 ms, the helper is stopped after
  // 3 seconds, and the waits below give up after 20. A slow machine thus still gets its click in
  // during the read.
  const CatalogueHelper helper{QStringLiteral(FAKE_CATALOGUE_READER), std::chrono::seconds(3)};
  const WindowLayout layout = DialogLayout();
  FakeDialogWorld world;
  CourseDialogWindow window(layout);
  // Holds the running read after the ReadCatalogue call has returned. The function captures these
  // locals by reference, so they are declared before the dialog that uses it.
  std::unique_ptr<CatalogueHelperProcess> read;
  CourseDialog dialog(
      CourseDialogPorts{
          .view = window,
          .main = world,
          .messages = world,
          .ReadCatalogue =
              [&](CatalogueReadDone done) { read = StartCatalogueRead(folder.path(), helper, std::move(done)); },
          .settings = world.settings,
          .PlayCue = [](int16_t) {},
      },
      window.DesignChoice());
  // The window has to exist before the dialog, which takes it as its view, so the link back to the
  // dialog can be made only now.
  window.Attach(dialog);

  // Empty means that the timer has not fired, which is different from having fired without a busy
  // pointer. The -1 likewise cannot be mistaken for a real row count.
  std::optional<bool> busyAtClick;
  int rowsAtClick = -1;
  // Set before Show, but it can fire only once the event loop runs. Had Show waited for the read,
  // the callback would find the rows already in the list. Pointer and row count are noted before
  // the click, because Cancel changes the state of the dialog.
  QTimer::singleShot(200, &window, [&] {
    busyAtClick = window.cursor().shape() == Qt::BusyCursor;
    rowsAtClick = window.List().topLevelItemCount();
    emit window.Controls().Button("cancelbtn")->clicked();
  });
  dialog.Show();
  EXPECT_TRUE(window.isVisible());
  ASSERT_TRUE(QTest::qWaitFor([&] { return busyAtClick.has_value(); }, 20000)) << "the timer never fired";
  EXPECT_EQ(rowsAtClick, 0) << "the click was answered only after the read";
  EXPECT_TRUE(*busyAtClick) << "no busy pointer while the catalogue was read";
  EXPECT_FALSE(window.isVisible()) << "Cancel left the dialog open";
  EXPECT_TRUE(world.log.contains("main enabled 1"));

  // Stopped at its time limit, the helper hands over the two rows it held.
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.List().topLevelItemCount() == 2; }, 20000))
      << "the rows of the hanging helper never arrived";
  // The busy pointer goes away when the read ends, even though the dialog is closed at that
  // moment.
  EXPECT_NE(window.cursor().shape(), Qt::BusyCursor);
  const QString told = "message " + kCatalogueUnreadableMessage;
  EXPECT_FALSE(world.log.contains(told)) << "told while the dialog was closed";
  dialog.Show();
  // The failure held back while the dialog was closed is reported at this showing, exactly once.
  EXPECT_EQ(world.log.count(told), 1);
}

// Collects the texts in place of opening message boxes, so a test can count and read them without
// anyone to close a box.
class RecordedMessages final : public MessageBoxService {
 public:
  void ShowMessage(const QString& text) override { told << text; }
  QStringList told;
};

TEST(OwnedCourseDialogTest, IsATransientWindowOfTheMainWindowAndStaysEnabledWhenTheMainWindowIsNot) {
  QWidget owner;
  owner.resize(800, 600);
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  const WindowLayout layout = DialogLayout();
  CourseDialogWindow window(layout, &owner);
  // Qt passes the disabled state on to child widgets but not to children that are windows of their
  // own. The dialog stays usable for that reason, although the owner is its parent.
  owner.setEnabled(false);  // as the lesson player does while the dialog is open
  window.ShowWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // A widget has a window handle only once its native window exists, so this check must follow the
  // showing.
  EXPECT_EQ(window.windowHandle()->transientParent(), owner.windowHandle());
  EXPECT_TRUE(window.isEnabled());
  EXPECT_EQ(window.windowFlags() & Qt::WindowType_Mask, Qt::Tool) << "no task-bar entry";
  EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
}

TEST(LazyCourseDialogTest, ABrokenLayoutIsToldAndNothingOpens) {
  TempProgramFolder folder;
  // The list1 section gives a kind and nothing else, so the layout cannot be used.
  folder.write("assets/xzkc.layout", "width=6000\nheight=9000\n[list1]\nkind=listview\n");
  FakeDialogWorld world;
  const PictureFileLoader pictures;
  RecordedMessages messages;
  LazyWindow<CourseDialogHost> dialog(
      {folder.path(), pictures, messages}, QStringLiteral("xzkc.layout"), QStringLiteral("打开选择课程窗口"),
      [&](const WindowLayout& layout) {
        return std::make_unique<CourseDialogHost>(
            layout,
            CourseDialogServices{
                .lessonsFolder = folder.path(), .main = world, .settings = world.settings, .PlayCue = [](int16_t) {}});
      });
  EXPECT_EQ(dialog.Get(), nullptr);
  // ASSERT stops the test here if nothing was reported, since told[0] would then be out of range.
  ASSERT_EQ(messages.told.size(), 1);
  EXPECT_TRUE(messages.told[0].startsWith("程序文件已损坏，无法打开选择课程窗口：")) << messages.told[0].toStdString();
  // The compared text ends after "no ", so the test fixes the file and the control that are named
  // but not which missing entry is reported first.
  EXPECT_TRUE(messages.told[0].contains("xzkc.layout: list1: no ")) << messages.told[0].toStdString();
  // After the failed Get no half-built dialog is left behind.
  EXPECT_EQ(dialog.Made(), nullptr);
}

}  // namespace
}  // namespace orvanta
