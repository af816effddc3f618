// The intonation panel on a real X display: both contours painted in their
// colours where their shapes lie, and the figure under them.
#include "windows/main/intonation_panel.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

namespace orvanta {
namespace {

constexpr int kPatience = 10000;

struct Painted {
  int pixels = 0;
  double meanXOfTopHalf = 0;  // where the colour is high in the chart
  double meanXOfBottomHalf = 0;
};

Painted PaintedIn(const QImage& image, const QColor& colour) {
  Painted painted;
  long long topX = 0, top = 0, bottomX = 0, bottom = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      if ((image.pixel(x, y) & 0xffffff) != (colour.rgb() & 0xffffff)) continue;
      ++painted.pixels;
      if (y < image.height() / 2 - 12) {
        topX += x;
        ++top;
      } else if (y < image.height() - 30) {
        bottomX += x;
        ++bottom;
      }
    }
  painted.meanXOfTopHalf = top ? static_cast<double>(topX) / top : -1;
  painted.meanXOfBottomHalf = bottom ? static_cast<double>(bottomX) / bottom : -1;
  return painted;
}

QImage Shown(IntonationPanel& panel, IntonationPicture picture) {
  panel.resize(640, 180);
  panel.SetPicture(std::move(picture));
  panel.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&panel, kPatience));
  return panel.grab().toImage();
}

TEST(IntonationPanelTest, PaintsBothContoursInTheirColoursWithTheFigure) {
  // The speaker rises, the learner falls, along 50 aligned frames.
  IntonationPicture picture;
  for (int i = 0; i < 50; ++i) {
    picture.speaker.push_back(-4 + 8.0 * i / 49);
    picture.learner.push_back(4 - 8.0 * i / 49);
  }
  picture.figure = 1.84;
  IntonationPanel panel;
  const QImage image = Shown(panel, picture);

  const Painted speaker = PaintedIn(image, IntonationPanel::kSpeakerColour);
  const Painted learner = PaintedIn(image, IntonationPanel::kLearnerColour);
  EXPECT_GT(speaker.pixels, 500);
  EXPECT_GT(learner.pixels, 500);
  // Rising: high on the right; falling: high on the left.
  EXPECT_GT(speaker.meanXOfTopHalf, speaker.meanXOfBottomHalf);
  EXPECT_LT(learner.meanXOfTopHalf, learner.meanXOfBottomHalf);
  EXPECT_EQ(panel.Caption(), QStringLiteral("音调差 1.8 半音"));
}

}  // namespace
}  // namespace orvanta
