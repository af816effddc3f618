// The button in a real window on a screen whose device pixel ratio is above
// 1 (the test runs with QT_SCALE_FACTOR set): its surface holds the screen's
// device pixels and is shown as it is, while its shape, the mouse and its
// size stay in the widget's own pixels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <vector>

#include "button/button_mode.h"
#include "button/picture.h"
#include "button/qt/button_widget.h"

using namespace orvanta;

namespace {

constexpr std::uint32_t kSeeThrough = 0xFF0000FF;  // the default TransparentColor
constexpr std::uint32_t kUp = 0xFF204080, kOver = 0xFF30C030;
constexpr QPoint kOpaquePoint(40, 8);
constexpr QPoint kSeeThroughPoint(5, 8);
constexpr QPoint kSkinPoint(77, 2);  // on the skin, clear of the caption

// An 80 x 17 skin whose first 10 columns are see-through.
PictureRef Skin(std::uint32_t colour) {
  std::vector<std::uint32_t> argb(80 * 17, colour);
  for (int y = 0; y < 17; ++y) {
    for (int x = 0; x < 10; ++x) argb[std::size_t(y * 80 + x)] = kSeeThrough;
  }
  return MakePicture(PictureKind::Bitmap, 80, 17, std::move(argb));
}

class ScaledButtonWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    QCursor::setPos(0, 0);
    window_.setGeometry(200, 200, 300, 150);
    button_ = new ButtonWidget(&window_);
    button_->move(50, 50);
    ButtonEx& control = button_->control();
    control.InitProperties();
    control.SetSkinFocus(nullptr);
    control.SetSkinDisabled(nullptr);
    control.SetSkinDown(nullptr);
    control.SetSkinUp(Skin(kUp));
    control.SetSkinOver(Skin(kOver));
    control.SetCaption("&Open 确定");
    control.SetForeColor(0x00FFFF);
    control.SetAppearance(2);
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  }

  // The surface's device pixels as an image.
  QImage SurfaceImage() const {
    const ButtonSurface& surface = button_->Surface();
    const int scale = surface.DeviceScale();
    return QImage(reinterpret_cast<const uchar*>(surface.Pixels()), surface.ScaleWidth() * scale,
                  surface.ScaleHeight() * scale, qsizetype(surface.Stride()) * 4, QImage::Format_RGB32)
        .copy();
  }

  QWidget window_;
  ButtonWidget* button_ = nullptr;
};

TEST_F(ScaledButtonWindow, TheSurfaceHoldsTheScreensDevicePixels) {
  const qreal ratio = button_->devicePixelRatioF();
  ASSERT_GT(ratio, 1.0) << "QT_SCALE_FACTOR did not reach the test";
  const int scale = button_->Surface().DeviceScale();
  EXPECT_EQ(scale, int(std::ceil(ratio - 1e-3)));
  EXPECT_EQ(button_->size(), QSize(80, 17)) << "sized in the widget's pixels";
  EXPECT_EQ(button_->Surface().ScaleWidth(), 80);
}

TEST_F(ScaledButtonWindow, ShowsTheSurfaceAsItIsOrSmoothlyBroughtDownToTheScreen) {
  const qreal ratio = button_->devicePixelRatioF();
  const QImage shown = button_->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), button_->size() * ratio);
  QImage expected = SurfaceImage();
  if (expected.size() != shown.size()) {
    expected = expected.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  // Compared where the button shows (its shape): pixel for pixel at a whole
  // ratio; otherwise on average.
  const bool whole = expected.size() == SurfaceImage().size();
  long long total = 0;
  int compared = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = int(std::ceil(11 * ratio)); x < shown.width(); ++x) {
      const QRgb a = shown.pixel(x, y), b = expected.pixel(x, y);
      const int difference =
          std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
      if (whole) {
        ASSERT_EQ(difference, 0) << x << "," << y;
      }
      total += difference;
      ++compared;
    }
  }
  ASSERT_GT(compared, 0);
  // Two smooth scalers differ by a few levels per channel along the
  // caption's edges; dropped or shifted rows would differ by far more.
  EXPECT_LT(double(total) / compared, 24.0) << "mean difference of the three channels per pixel";
}

TEST_F(ScaledButtonWindow, ShapeHoverAndClickStayInTheWidgetsPixels) {
  EXPECT_EQ(button_->mask().boundingRect(), QRect(10, 0, 70, 17));
  QSignalSpy clicks(button_, &ButtonWidget::clicked);
  const auto pointAt = [&](QPoint at) { QCursor::setPos(button_->mapToGlobal(at)); };
  pointAt(QPoint(30, 8));
  ASSERT_TRUE(QTest::qWaitFor([&] { return button_->TimerEnabled(); }, 10000)) << "no move reached the button";
  pointAt(QPoint(40, 9));
  ASSERT_TRUE(QTest::qWaitFor([&] { return button_->control().CurrentMode() == ModeOver; }, 10000))
      << "the second move did not give the hover look";
  EXPECT_EQ(button_->Surface().PixelAt(kSkinPoint.x(), kSkinPoint.y()), 0x30C030u);
  QTest::mouseClick(button_, Qt::LeftButton, {}, kOpaquePoint);
  EXPECT_EQ(clicks.count(), 1);
  pointAt(kSeeThroughPoint);
  EXPECT_TRUE(QTest::qWaitFor([&] { return button_->control().CurrentMode() == ModeUp; }, 10000))
      << "a see-through pixel did not end the hover";
}

}  // namespace
