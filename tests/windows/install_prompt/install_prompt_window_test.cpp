// The prompt's Qt window on a real X display: its frame, the focus and
// selection at open, the tab order, the choice following the focus as the
// user moves it, and the two commands reaching the rest of the program.
#include "windows/install_prompt/install_prompt_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "button/qt/button_widget.h"
#include "button/qt/picture_file_loader.h"
#include "platform/shell/message_box.h"
#include "tests/support/fake_settings.h"
#include "tests/support/temp_program_folder.h"
#include "windows/layout/lazy_window.h"

namespace orvanta {
namespace {

const QString kLessonsFolder = QStringLiteral("/opt/orvanta");
// The longest wait in milliseconds. A wait ends as soon as its condition holds, so a large value
// slows down only failing runs.
constexpr int kPatience = 10000;

QString Assets() {
  return qEnvironmentVariable("ORVANTA_ASSETS");
}

// What the prompt asks of the rest of the program, in order.
class FakeProgram final : public Shell {
 public:
  StartOutcome startOutcome = StartOutcome::Started;
  QStringList log;
  FakeSettings settings{&log};

  // Gives no view and no message service: the window under test plays those parts itself. Hiding
  // therefore leaves no "hide" entry here, and tests check isVisible() instead.
  InstallPromptServices Services() {
    return {
        .lessonsFolder = kLessonsFolder,
        .shell = *this,
        .settings = settings,
        .PlayCue = [this](int16_t code) { log << "cue " + QString::number(code); },
        .EnableMain = [this] { log << "enable main"; },
        .EndProgram = [this] { log << "end"; },
    };
  }
  bool OpenAddress(const QString&) override { return false; }
  StartOutcome StartProgram(const QString& nativePath) override {
    log << "start " + nativePath;
    return startOutcome;
  }
};

class InstallPromptWindowTest : public ::testing::Test {
 protected:
  // Waits until the window is active, because keyboard focus reaches a widget only in an active
  // window. A failed assertion here keeps the test body from running.
  void SetUp() override {
    layout_ = LoadWindowLayout(Assets() + "/tishiform.layout", &pictures_);
    form_ = std::make_unique<InstallPromptWindow>(layout_, program_.Services());
    form_->Open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get(), kPatience));
  }

  template <class T = QWidget>
  T* Control(const char* name) const {
    return form_->Controls().As<T>(name);
  }
  // Gives "none" when no widget has the focus, so a failed comparison still prints something
  // readable.
  QString Focused() const { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "none"; }
  // Clicks 8 pixels from the left edge at half height, where option buttons and check boxes draw
  // their box. The middle of a wide control may lie beyond its text, where Qt may not count the
  // click.
  void ClickOn(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, widget->height() / 2)); }
  void ClickOn(const char* name) { ClickOn(Control(name)); }

  PictureFileLoader pictures_;
  WindowLayout layout_;
  FakeProgram program_;
  // Declared last and so destroyed first, while the program, layout and pictures it was made with
  // still exist.
  std::unique_ptr<InstallPromptWindow> form_;
};

TEST_F(InstallPromptWindowTest, IsAFramelessToolWindowAboveTheOthersCentredOnTheScreen) {
  const Qt::WindowFlags flags = form_->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(form_->windowType(), Qt::Tool);  // no task-bar entry
  EXPECT_EQ(form_->size(), QSize(400, 400));
  // Centred on the available area, which leaves out space reserved by panels, and not on the full
  // screen.
  EXPECT_EQ(form_->geometry().center(), QGuiApplication::primaryScreen()->availableGeometry().center());
  // Equal limits mean that the window cannot be resized.
  EXPECT_EQ(form_->minimumSize(), form_->maximumSize());
}

TEST_F(InstallPromptWindowTest, OpensWithOption1FocusedAndSelectedAndTheCheckBoxClear) {
  // Waits, since the focus may arrive only with events handled after the window became active.
  EXPECT_TRUE(QTest::qWaitFor([&] { return Focused() == "Option1"; }, kPatience)) << Focused().toStdString();
  EXPECT_TRUE(Control<QRadioButton>("Option1")->isChecked());
  EXPECT_FALSE(Control<QRadioButton>("Option2")->isChecked());
  EXPECT_FALSE(Control<QCheckBox>("xtishi")->isChecked());
  EXPECT_EQ(form_->Prompt().InstallerFile(), "flashplayer1.exe");
  EXPECT_EQ(Control<QRadioButton>("Option2")->text(), "Flash Player for Firefox/Mozilla/Netscape/Opera");
  EXPECT_EQ(Control<QLabel>("Label1")->text(), "安装完毕后，请重启本软件，即可使用");
  EXPECT_EQ(form_->Controls().Button("setupbtn")->toolTip(), "安装");
  EXPECT_EQ(form_->Controls().Button("yihoubtn")->toolTip(), "暂时不安装");
}

TEST_F(InstallPromptWindowTest, TabOrderRunsFromTheOptionsThroughTheCommandsToTheCheckBox) {
  QStringList chain;
  QWidget* widget = Control("Option1");
  // The focus chain is a ring, so the walk ends on coming back to Option1. The test comes after
  // the first step, as the walk starts at that same widget. The limit of 10 names stops a chain
  // that does not lead back.
  do {
    // The chain also holds widgets that take no focus, such as labels; these are passed over.
    if (widget->focusPolicy() != Qt::NoFocus) chain << widget->objectName();
    widget = widget->nextInFocusChain();
  } while (widget != Control("Option1") && chain.size() < 10);
  EXPECT_EQ(chain, (QStringList{"Option1", "Option2", "setupbtn", "yihoubtn", "xtishi"}));

  // The option buttons are one stop for Tab: the selected one.
  ClickOn("Option2");
  QStringList tabbed;
  // Four presses go once round from Option2 and back to it, passing over the unselected Option1.
  // Each key goes to whichever widget has the focus at that moment.
  for (int i = 0; i < 4; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    tabbed << Focused();
  }
  EXPECT_EQ(tabbed, (QStringList{"setupbtn", "yihoubtn", "xtishi", "Option2"}));
  // Coming back to Option2 by Tab gives it the focus again, and the choice is still the second
  // installer.
  EXPECT_EQ(form_->Prompt().InstallerFile(), "flashplayer2.exe");
}

TEST_F(InstallPromptWindowTest, TheChoiceFollowsTheOptionTheUserLastMovedTo) {
  ClickOn("Option2");
  EXPECT_EQ(Focused(), "Option2");
  EXPECT_TRUE(Control<QRadioButton>("Option2")->isChecked());
  EXPECT_EQ(form_->Prompt().InstallerFile(), "flashplayer2.exe");

  ClickOn("xtishi");  // the check box takes the focus, the choice stays
  EXPECT_TRUE(Control<QCheckBox>("xtishi")->isChecked());
  EXPECT_EQ(form_->Prompt().InstallerFile(), "flashplayer2.exe");

  // The check box holds the focus after the click above, so it is moved back before the arrow key
  // is sent.
  Control("Option2")->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(Control("Option2"), Qt::Key_Up);  // the arrow moves focus and selection
  EXPECT_EQ(Focused(), "Option1");
  EXPECT_TRUE(Control<QRadioButton>("Option1")->isChecked());
  EXPECT_EQ(form_->Prompt().InstallerFile(), "flashplayer1.exe");
}

TEST_F(InstallPromptWindowTest, InstallStartsTheChosenInstallerStoresTheAnswerAndEnds) {
  ClickOn("Option2");
  ClickOn("xtishi");
  // The commands are looked up with Button() and passed as widgets, unlike the options, which
  // ClickOn() finds by name.
  ClickOn(form_->Controls().Button("setupbtn"));
  EXPECT_EQ(program_.log, (QStringList{"cue 63", "start /opt/orvanta/flashplayer2.exe", "write setup/anzhuang=shi",
                                       "enable main", "end"}));
  EXPECT_FALSE(form_->isVisible());
}

TEST_F(InstallPromptWindowTest, AnInstallerThatCannotStartIsToldOverThePromptWhichStaysOpen) {
  program_.startOutcome = StartOutcome::Missing;
  QString told;
  // Queued before the click, because the click does not return until the message box is closed.
  // This runs from the event loop in the meantime, reads the box and accepts it; without it the
  // test would hang there.
  QTimer::singleShot(0, [&] {
    ASSERT_TRUE(
        QTest::qWaitFor([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }, kPatience));
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    told = box->windowTitle() + ": " + box->text();
    // The box belongs to the prompt, which keeps it above a window that itself stays on top.
    EXPECT_EQ(box->parentWidget(), form_.get());
    box->accept();
  });
  ClickOn(form_->Controls().Button("setupbtn"));
  EXPECT_EQ(told, "Orvanta: 无法安装 Flash Player：找不到安装程序“/opt/orvanta/flashplayer1.exe”。");
  // Nothing follows the failed start: no answer is stored, the main window is not enabled and the
  // program does not end.
  EXPECT_EQ(program_.log, (QStringList{"cue 63", "start /opt/orvanta/flashplayer1.exe"}));
  EXPECT_TRUE(form_->isVisible());
}

TEST_F(InstallPromptWindowTest, LaterHidesThePromptAndStoresTheAnswerOnlyWithTheCheckBox) {
  for (bool checked : {false, true}) {
    SCOPED_TRACE(checked);
    program_.log.clear();
    // The first pass hides the prompt, so the second has to open it again; in the first pass it is
    // already open from SetUp().
    form_->Open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get(), kPatience));
    // Set in both passes, because the check box keeps its state between showings.
    Control<QCheckBox>("xtishi")->setChecked(checked);
    ClickOn(form_->Controls().Button("yihoubtn"));
    const QStringList expected =
        checked ? QStringList{"write setup/anzhuang=shi", "enable main"} : QStringList{"enable main"};
    EXPECT_EQ(program_.log, expected);
    EXPECT_FALSE(form_->isVisible());
  }
}

TEST_F(InstallPromptWindowTest, ACloseRequestPostponesAsLaterDoes) {
  Control<QCheckBox>("xtishi")->setChecked(true);
  // close() gives false when the widget refuses the close event. The prompt refuses it and hides
  // by way of the same steps as Later, so the answer is stored and the main window enabled.
  EXPECT_FALSE(form_->close()) << "the prompt hides itself";
  EXPECT_EQ(program_.log, (QStringList{"write setup/anzhuang=shi", "enable main"}));
  EXPECT_FALSE(form_->isVisible());
}

TEST_F(InstallPromptWindowTest, TheNoteIsDrawnInRed) {
  QLabel* note = Control<QLabel>("Label1");
  EXPECT_TRUE(note->font().bold());
  EXPECT_DOUBLE_EQ(note->font().pointSizeF(), 10.5);
  const QImage drawn = form_->grab(note->geometry()).toImage();
  int red = 0;
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 0; x < drawn.width(); ++x) {
      const QRgb pixel = drawn.pixel(x, y);
      // Adds 1 for each clearly red pixel. Pure red (255, 0, 0) counts, while a letter's edge
      // blended with white, such as (255, 128, 128), does not.
      red += qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
    }
  // A note drawn in another colour would give next to none, whatever the font's exact shapes.
  EXPECT_GT(red, 50);
}

TEST_F(InstallPromptWindowTest, OptionsAndTheCheckBoxLieOnWhite) {
  const QImage drawn = form_->grab().toImage();
  for (const char* name : {"Option1", "Option2", "xtishi"}) {
    // For Option1, at x 56 and 297 wide, right() is 352, so the probe is at (350, 186), just
    // inside the top right corner. The mask below drops the alpha byte.
    const QRect area = Control(name)->geometry();
    // The right end of each control, beyond its text.
    EXPECT_EQ(drawn.pixel(area.right() - 2, area.top() + 2) & 0xFFFFFF, 0xFFFFFFu) << name;
  }
}

TEST(OwnedInstallPromptTest, ShowsOnceItsOwnerIsShownAsItsTransientWindowAndStaysEnabledWhenTheOwnerIsNot) {
  PictureFileLoader pictures;
  const WindowLayout layout = LoadWindowLayout(Assets() + "/tishiform.layout", &pictures);
  FakeProgram program;
  QWidget owner;
  owner.resize(800, 600);
  InstallPromptServices services = program.Services();
  // The fixture's prompt has no owner; this one is tied to a window that has not been shown yet.
  services.owner = &owner;
  InstallPromptWindow prompt(layout, services);
  prompt.Open();
  owner.setEnabled(false);  // as the lesson player does while the prompt is open
  // Absence cannot be waited for, so events run for a fixed time in which a prompt opened too
  // early would appear.
  QTest::qWait(100);
  EXPECT_FALSE(prompt.isVisible()) << "a prompt mapped before its owner is covered by it";

  owner.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return prompt.isVisible(); }, kPatience)) << "the owner is shown, the prompt not";
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&prompt, kPatience));
  // Fatal, because the next line dereferences the window handle.
  ASSERT_NE(prompt.windowHandle(), nullptr);
  // Compared only now that the owner has been shown, since a top-level widget may have no window
  // handle before that.
  EXPECT_EQ(prompt.windowHandle()->transientParent(), owner.windowHandle());
  // The owner was disabled after Open() and is still disabled; a prompt disabled with it could not
  // be answered.
  EXPECT_TRUE(prompt.isEnabled());
  EXPECT_EQ(prompt.windowType(), Qt::Tool);
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return QApplication::focusWidget() == prompt.Controls().Widget("Option1"); }, kPatience));
}

// Keeps the messages instead of opening a box, which would wait for a user to close it.
class RecordedMessages final : public MessageBoxService {
 public:
  void ShowMessage(const QString& text) override { told << text; }
  QStringList told;
};

// The prompt as the program makes it: at its first showing, from its layout.
LazyWindow<InstallPromptWindow> LazyPrompt(const LayoutSource& source, const InstallPromptServices& services) {
  // The services are captured by value, since the maker runs at Get(), after this function has
  // returned. The shell and settings they refer to must still be alive then. The last text
  // completes the failure message, after "无法".
  return LazyWindow<InstallPromptWindow>(
      source, QStringLiteral("tishiform.layout"), QStringLiteral("显示 Flash Player 安装提示"),
      [services](const WindowLayout& layout) { return std::make_unique<InstallPromptWindow>(layout, services); });
}

TEST(LazyInstallPromptTest, MakesThePromptOnceAndKeepsItsControlsBetweenShowings) {
  TempProgramFolder folder;
  // Links the real assets into the temporary folder, because the layout is looked up in assets/
  // below the program folder.
  ASSERT_TRUE(QFile::link(Assets(), folder.file("assets")));
  FakeProgram program;
  InstallPromptServices services = program.Services();
  services.lessonsFolder = folder.path();
  PictureFileLoader pictures;
  RecordedMessages messages;
  LazyWindow<InstallPromptWindow> prompt = LazyPrompt({folder.path(), pictures, messages}, services);
  InstallPromptWindow* form = prompt.Get();
  ASSERT_NE(form, nullptr);
  form->Open();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form, kPatience));
  form->Controls().As<QCheckBox>("xtishi")->setChecked(true);
  form->HidePrompt();
  // The same pointer shows that the window was kept and not built again, which is why the check
  // box is still checked below.
  ASSERT_EQ(prompt.Get(), form);
  form->Open();
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(form->Controls().As<QCheckBox>("xtishi")->isChecked());
  EXPECT_TRUE(messages.told.isEmpty());
}

TEST(LazyInstallPromptTest, ABrokenLayoutIsToldAndNoPromptShows) {
  // A default QByteArray is null, so the first case writes no file at all. The second writes a
  // table with a 6000 x 6000 window and Option1 as its sole control.
  for (const QByteArray& layout : {QByteArray(), QByteArray("width=6000\nheight=6000\n[Option1]\nkind=option\n")}) {
    TempProgramFolder folder;
    if (!layout.isNull()) folder.write("assets/tishiform.layout", layout);
    FakeProgram program;
    InstallPromptServices services = program.Services();
    services.lessonsFolder = folder.path();
    PictureFileLoader pictures;
    RecordedMessages messages;
    LazyWindow<InstallPromptWindow> prompt = LazyPrompt({folder.path(), pictures, messages}, services);
    EXPECT_EQ(prompt.Get(), nullptr);
    EXPECT_EQ(prompt.Made(), nullptr);
    // One message for the failed Get(), with none added by Made(). Fatal, because the entry is
    // indexed below.
    ASSERT_EQ(messages.told.size(), 1);
    EXPECT_TRUE(messages.told[0].startsWith("程序文件已损坏，无法显示 Flash Player 安装提示："))
        << messages.told[0].toStdString();
    EXPECT_TRUE(messages.told[0].contains("tishiform.layout"));
  }
}

}  // namespace
}  // namespace orvanta
