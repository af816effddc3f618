#include "button/qt/button_widget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <functional>
#include <vector>

#include "button/button_mode.h"
#include "button/picture.h"

using namespace orvanta;

namespace {

// Skin colours as pictures hold them (0xAARRGGBB) and as the surface reads
// them back (COLORREF 0x00BBGGRR).
constexpr std::uint32_t kSeeThrough = 0xFF0000FF;  // pure blue, the default TransparentColor
constexpr std::uint32_t kUp = 0xFF204080, kOver = 0xFF30C030, kDown = 0xFFC03030;
constexpr gdi::COLORREF AsColorref(std::uint32_t argb) {
  return ((argb >> 16) & 0xFF) | (argb & 0xFF00) | ((argb & 0xFF) << 16);
}

// An 80 x 17 skin whose first 10 columns are see-through.
PictureRef Skin(std::uint32_t colour) {
  std::vector<std::uint32_t> argb(80 * 17, colour);
  for (int y = 0; y < 17; ++y) {
    for (int x = 0; x < 10; ++x) argb[std::size_t(y * 80 + x)] = kSeeThrough;
  }
  return MakePicture(PictureKind::Bitmap, 80, 17, std::move(argb));
}

constexpr QPoint kOpaquePoint(40, 8);     // on the skin
constexpr QPoint kSeeThroughPoint(5, 8);  // on a see-through pixel

// A real window with one skinned button, as the program's windows use it.
class ButtonWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    QCursor::setPos(0, 0);
    window_.setGeometry(200, 200, 300, 150);
    button_ = new ButtonWidget(&window_);
    button_->move(50, 50);
    ButtonEx& control = button_->control();
    control.InitProperties();
    // As a stored instance has them: the skins it does not name are none
    // (a new instance's empty pictures would leave the focus look see-through).
    control.SetSkinFocus(nullptr);
    control.SetSkinDisabled(nullptr);
    control.SetSkinUp(Skin(kUp));
    control.SetSkinOver(Skin(kOver));
    control.SetSkinDown(Skin(kDown));
    control.SetCaption("&Open");
    control.SetAppearance(2);
    QObject::connect(button_, &ButtonWidget::eventRaised, button_, [this](int id) { events_.push_back(id); });
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    // Qt drops a real pointer move onto the spot of its latest mouse event,
    // and a test before may have clicked this very spot: a simulated move
    // away from the button makes the next real move count.
    QTest::mouseMove(window_.windowHandle(), QPoint(1, 1));
    events_.clear();
  }

  // Moves the real pointer onto the button, as a user would, and waits for
  // the move to reach the control.
  void PointAt(QPoint onButton) {
    const int moves = Count(EventMouseMove);
    QCursor::setPos(button_->mapToGlobal(onButton));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Count(EventMouseMove) > moves; }, kPatience));
  }
  // Waits for what the event loop should bring about; generous, because the
  // display server may be busy with other tests.
  static bool Eventually(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, kPatience); }
  static constexpr int kPatience = 10000;
  gdi::COLORREF Shown(QPoint at = kOpaquePoint) { return button_->Surface().PixelAt(at.x(), at.y()); }
  int Count(int id) const { return int(std::count(events_.begin(), events_.end(), id)); }

  // Declared before the window, which outlives nothing it reports to.
  std::vector<int> events_;
  QWidget window_;
  ButtonWidget* button_ = nullptr;
};

TEST_F(ButtonWindow, SizesItselfFromTwips) {
  // The skin look sizes the control to its skin, also right after a resize.
  EXPECT_EQ(button_->size(), QSize(80, 17));
  button_->SetWidth(1500);
  EXPECT_EQ(button_->size(), QSize(80, 17));
  // The classic look keeps the size it is given, rounded to whole pixels.
  button_->control().SetAppearance(1);
  events_.clear();
  button_->SetWidth(1507);
  EXPECT_EQ(button_->size(), QSize(100, 17));
  EXPECT_EQ(button_->Surface().ScaleWidth(), 100);
  button_->SetHeight(368);
  EXPECT_EQ(button_->size(), QSize(100, 25));
  button_->SetHeight(370);  // still 25 pixels: no resize
  EXPECT_EQ(Count(EventResize), 2);
}

TEST_F(ButtonWindow, HoverDrawsOverOnlyAfterTheSecondMove) {
  PointAt(QPoint(30, 8));
  EXPECT_EQ(Count(EventMouseMove), 1);
  EXPECT_TRUE(button_->TimerEnabled());
  EXPECT_EQ(button_->control().CurrentMode(), ModeUp);
  EXPECT_EQ(Shown(), AsColorref(kUp));

  PointAt(QPoint(40, 9));
  EXPECT_EQ(Count(EventMouseMove), 2);
  EXPECT_EQ(button_->control().CurrentMode(), ModeOver);
  EXPECT_EQ(Shown(), AsColorref(kOver));
  EXPECT_EQ(Count(EventMouseEnter), 1);
  EXPECT_EQ(events_.front(), EventMouseEnter);
}

TEST_F(ButtonWindow, LeavingTheWindowFiresMouseExitAndDrawsUp) {
  PointAt(QPoint(30, 8));
  PointAt(QPoint(40, 9));
  ASSERT_EQ(button_->control().CurrentMode(), ModeOver);
  // Off the window altogether: no mouse event reaches the button, only the
  // hover timer can notice.
  QCursor::setPos(5, 5);
  ASSERT_TRUE(Eventually([&] { return Count(EventMouseExit) == 1; }));
  EXPECT_EQ(button_->control().CurrentMode(), ModeUp);
  EXPECT_EQ(Shown(), AsColorref(kUp));
  EXPECT_FALSE(button_->TimerEnabled());
}

TEST_F(ButtonWindow, MovingOntoASeeThroughPixelLeavesTheButton) {
  PointAt(QPoint(30, 8));
  PointAt(QPoint(40, 9));
  ASSERT_EQ(button_->control().CurrentMode(), ModeOver);
  QCursor::setPos(button_->mapToGlobal(kSeeThroughPoint));
  ASSERT_TRUE(Eventually([&] { return Count(EventMouseExit) == 1; }));
  EXPECT_EQ(button_->control().CurrentMode(), ModeUp);
}

TEST_F(ButtonWindow, DisablingTheHoveredButtonEndsTheHover) {
  PointAt(QPoint(30, 8));
  PointAt(QPoint(40, 9));
  ASSERT_EQ(button_->control().CurrentMode(), ModeOver);
  button_->control().SetEnabled(false);
  EXPECT_TRUE(Eventually([&] { return Count(EventMouseExit) == 1; }));
}

TEST_F(ButtonWindow, HidingTheHoveredButtonEndsTheHover) {
  PointAt(QPoint(30, 8));
  PointAt(QPoint(40, 9));
  button_->hide();
  EXPECT_TRUE(Eventually([&] { return Count(EventMouseExit) == 1; }));
  EXPECT_EQ(button_->control().CurrentMode(), ModeUp);
}

TEST_F(ButtonWindow, PressAndReleaseClick) {
  QSignalSpy clicks(button_, &ButtonWidget::clicked);
  PointAt(kOpaquePoint);
  QTest::mousePress(button_, Qt::LeftButton, {}, kOpaquePoint);
  EXPECT_EQ(button_->control().CurrentMode(), ModeDown);
  EXPECT_EQ(Shown(), AsColorref(kDown));
  QTest::mouseRelease(button_, Qt::LeftButton, {}, kOpaquePoint);
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_EQ(Count(EventMouseDown), 1);
  EXPECT_EQ(Count(EventMouseUp), 1);
  EXPECT_EQ(events_.back(), EventClick);  // after MouseUp
}

TEST_F(ButtonWindow, ReleaseOffTheButtonIsNoClick) {
  QSignalSpy clicks(button_, &ButtonWidget::clicked);
  PointAt(kOpaquePoint);
  QTest::mousePress(button_, Qt::LeftButton, {}, kOpaquePoint);
  QTest::mouseRelease(button_, Qt::LeftButton, {}, QPoint(120, 60));
  EXPECT_EQ(clicks.count(), 0);
  EXPECT_EQ(Count(EventMouseUp), 1);
}

TEST_F(ButtonWindow, SecondPressOfADoubleClickIsNoPress) {
  QSignalSpy clicks(button_, &ButtonWidget::clicked);
  PointAt(kOpaquePoint);
  events_.clear();
  QTest::mouseDClick(button_, Qt::LeftButton, {}, kOpaquePoint);
  // The second press arrives as a double click, which the control does not
  // handle: no MouseDown, no Down look, no Click; its release still counts.
  EXPECT_EQ(events_, (std::vector<int>{EventMouseDown, EventMouseUp, EventClick, EventMouseUp}));
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_EQ(button_->control().CurrentMode(), ModeUp);
}

TEST_F(ButtonWindow, ShowsItsOwnTooltip) {
  button_->setToolTip(QStringLiteral("选择课程"));
  QHelpEvent help(QEvent::ToolTip, kOpaquePoint, button_->mapToGlobal(kOpaquePoint));
  QApplication::sendEvent(button_, &help);
  EXPECT_TRUE(Eventually([] { return QToolTip::isVisible(); }));
  EXPECT_EQ(QToolTip::text(), QStringLiteral("选择课程"));
  QToolTip::hideText();
}

TEST_F(ButtonWindow, SeeThroughPixelsOfTheSkinDoNotReachTheButton) {
  QSignalSpy clicks(button_, &ButtonWidget::clicked);
  EXPECT_FALSE(button_->mask().contains(kSeeThroughPoint));
  EXPECT_TRUE(button_->mask().contains(kOpaquePoint));
  QTest::mouseClick(button_, Qt::LeftButton, {}, kSeeThroughPoint);
  EXPECT_EQ(clicks.count(), 0);
  EXPECT_EQ(Count(EventMouseDown), 0);
  QTest::mouseClick(button_, Qt::LeftButton, {}, kOpaquePoint);
  EXPECT_EQ(clicks.count(), 1);
}

TEST_F(ButtonWindow, AltAndTheAccessKeyClick) {
  QSignalSpy clicks(button_, &ButtonWidget::clicked);
  QTest::keyClick(&window_, Qt::Key_O, Qt::AltModifier);
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_EQ(Count(EventKeyDown), 0);  // an access key is no key event of the button
  button_->control().SetEnabled(false);
  QTest::keyClick(&window_, Qt::Key_O, Qt::AltModifier);
  EXPECT_EQ(clicks.count(), 1);
}

TEST_F(ButtonWindow, KeysOfTheFocusedButtonNeverClick) {
  QSignalSpy clicks(button_, &ButtonWidget::clicked);
  button_->setFocus();
  ASSERT_TRUE(Eventually([&] { return button_->hasFocus(); }));
  QTest::keyClick(button_, Qt::Key_Space);
  EXPECT_EQ(clicks.count(), 0);
  EXPECT_EQ(Count(EventKeyDown), 1);
  EXPECT_EQ(Count(EventKeyPress), 1);
  EXPECT_EQ(Count(EventKeyUp), 1);
}

TEST_F(ButtonWindow, CustomPointerKeepsItsHotSpot) {
  std::vector<std::uint32_t> argb(16 * 16, 0xFF000000);
  button_->control().SetMouseIcon(MakePicture(PictureKind::Cursor, 16, 16, std::move(argb), 3, 4));
  button_->control().SetMousePointer(99);
  EXPECT_EQ(button_->cursor().hotSpot(), QPoint(3, 4));
  button_->control().SetMousePointer(0);
  EXPECT_FALSE(button_->testAttribute(Qt::WA_SetCursor));
}

}  // namespace
