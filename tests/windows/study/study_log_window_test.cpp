// The study log window on a private display: painted at twice the pixels
// its cells are still whole blocks of one colour, the takes are shown under
// the pages, and Esc or L closes it.
#include "windows/study/study_log_window.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include "windows/study/study_log_layout.h"

namespace orvanta {
namespace {

study::StudyStatistics AFewWeeks() {
  study::StudyStatistics stats;
  stats.today = QDate(2025, 3, 5);
  for (int i = 0; i < 20; ++i) stats.days.push_back({stats.today.addDays(-i), 5.0 * (20 - i), 3});
  stats.streakDays = 20;
  stats.pagesToday = 3;
  stats.pagesInAll = 60;
  stats.dueOnDay = {4, 0, 2, 7, 1, 0, 3};
  return stats;
}

// Each cell is one colour to its edge and the gap beside it another: no
// pixel is blended, whatever the scale.
void ExpectWholeCells(const QImage& image, int scale) {
  const std::vector<HeatMapCell> cells = HeatMapCells(AFewWeeks());
  for (const HeatMapCell& cell : cells) {
    const QRect rect(cell.rect.translated(kHeatMapOrigin).topLeft() * scale, cell.rect.size() * scale);
    const QRgb colour = image.pixel(rect.topLeft());
    int other = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
      for (int x = rect.left(); x <= rect.right(); ++x) other += image.pixel(x, y) != colour;
    ASSERT_EQ(other, 0) << cell.day.toString(Qt::ISODate).toStdString() << " at scale " << scale;
    ASSERT_NE(image.pixel(rect.topLeft() - QPoint(1, 0)), colour);
    ASSERT_NE(image.pixel(rect.bottomRight() + QPoint(1, 0)), colour);
    ASSERT_NE(image.pixel(rect.bottomRight() + QPoint(0, 1)), colour);
  }
  // Today's hour and more is the darkest shade, a day without study the lightest.
  EXPECT_NE(image.pixel((cells.back().rect.topLeft() + kHeatMapOrigin) * scale),
            image.pixel((cells.front().rect.topLeft() + kHeatMapOrigin) * scale));
}

TEST(StudyLogWindowTest, CellsAreWholeBlocksAtEveryPixelRatio) {
  StudyLogWindow window(nullptr, [] { return AFewWeeks(); });
  window.Toggle();
  for (int scale : {1, 2, 3}) {
    QImage image(StudyLogWindow::kSize * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    window.render(&image);
    ExpectWholeCells(image, scale);
  }
}

QImage Painted(const study::StudyStatistics& stats) {
  StudyLogWindow window(nullptr, [&] { return stats; });
  window.Toggle();
  QImage image(StudyLogWindow::kSize, QImage::Format_RGB32);
  window.render(&image);
  return image;
}

TEST(StudyLogWindowTest, TakesAndTheirIntonationAreShownUnderThePagesFigures) {
  study::StudyStatistics stats = AFewWeeks();
  const QImage without = Painted(stats);
  stats.takesToday = 2;
  stats.takesInAll = 15;
  stats.pitchToday = 1.24;
  stats.pitchLastWeek = 1.56;
  const QImage with = Painted(stats);
  QRect changed;
  for (int y = 0; y < with.height(); ++y)
    for (int x = 0; x < with.width(); ++x)
      if (with.pixel(x, y) != without.pixel(x, y)) changed |= QRect(x, y, 1, 1);
  ASSERT_FALSE(changed.isEmpty()) << "the takes' counts are not shown";
  // Below the heat map and the figures' values, clear of the due reviews'
  // bars in the window's right half, and inside the window: two lines.
  EXPECT_GT(changed.top(), kHeatMapOrigin.y() + 7 * kHeatMapCellStep + 70);
  EXPECT_LT(changed.right(), StudyLogWindow::kSize.width() / 2);
  EXPECT_GT(changed.height(), 20) << "the intonation is not on its own line";
  EXPECT_LT(changed.bottom(), StudyLogWindow::kSize.height() - 8);
}

TEST(StudyLogWindowTest, EscOrLClosesIt) {
  for (Qt::Key key : {Qt::Key_Escape, Qt::Key_L}) {
    StudyLogWindow window(nullptr, [] { return AFewWeeks(); });
    window.Toggle();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::keyClick(&window, key);
    EXPECT_FALSE(window.isVisible()) << QTest::toString(key);
  }
}

}  // namespace
}  // namespace orvanta
