// The grading strip on a real X display: where it sits over the movie, that
// it is drawn there, and that the movie still gets the clicks beneath it.
#include "windows/study/grading_strip_widget.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

namespace orvanta {
namespace {

constexpr int kPatience = 10000;

TEST(GradingStripWidgetTest, SitsOnTheMoviesBottomEdgeAndLetsClicksThrough) {
  QWidget window;
  window.setFixedSize(800, 600);
  auto* movie = new QWidget(&window);
  movie->setGeometry(40, 60, 640, 400);
  movie->setStyleSheet(QStringLiteral("background: white;"));
  movie->setAttribute(Qt::WA_StyledBackground);
  GradingStripWidget strip(&window, [movie] { return movie->geometry(); });
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kPatience));
  EXPECT_TRUE(strip.isHidden());

  strip.ShowStrip(QStringLiteral("1 忘记 1分钟 · 2 困难 6分钟 · 3 良好 10分钟 · 4 简单 8天"));
  ASSERT_TRUE(strip.isVisible());
  const QRect at = strip.geometry();
  EXPECT_EQ(at.bottom(), movie->geometry().bottom());
  EXPECT_LE(std::abs(at.center().x() - movie->geometry().center().x()), 1);
  EXPECT_GT(at.width(), 200);
  EXPECT_LT(at.width(), movie->width());
  EXPECT_EQ(window.childAt(at.center()), movie);

  // Drawn dark over the white movie, which shows around it.
  const QImage picture = window.grab().toImage();
  EXPECT_LT(qGray(picture.pixel(at.left() + 3, at.center().y())), 160);
  EXPECT_GT(qGray(picture.pixel(at.left() + 3, at.top() - 3)), 240);

  // A line wider than the movie keeps within it.
  strip.ShowStrip(QString(200, QChar(0x826F)));
  EXPECT_EQ(strip.geometry().left(), movie->geometry().left());
  EXPECT_EQ(strip.width(), movie->width());

  strip.HideStrip();
  EXPECT_TRUE(strip.isHidden());
}

}  // namespace
}  // namespace orvanta
