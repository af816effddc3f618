/*
 * Paints the study log from one snapshot of the statistics. Toggle takes the snapshot just before
 * showing the window, and each repaint draws from it without reading the records again. The heat
 * map comes from the layout functions, while the figures and the bars of due reviews share one
 * line below it. All positions are fixed pixels that fit the window's fixed size, so a change to
 * one block has to be checked against its neighbours.
 */
#include "windows/study/study_log_window.h"

#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

#include "windows/study/study_log_layout.h"

namespace orvanta {
namespace {

constexpr int kMargin = 24;
constexpr QPoint kHeatMapAt = kHeatMapOrigin;
const QColor kBackground(0xfb, 0xf8, 0xf1);
const QColor kInk(0x33, 0x33, 0x33);
const QColor kFaint(0x88, 0x88, 0x88);
// No study, then ever more minutes.
const QColor kLevels[] = {QColor(0xe6, 0xe1, 0xd6), QColor(0xf6, 0xc8, 0x8e), QColor(0xec, 0x9a, 0x4b),
                          QColor(0xd3, 0x6b, 0x1e), QColor(0x9c, 0x45, 0x0c)};

// Sizes are in pixels, not points, so that text keeps its proportion to the fixed pixel layout
// around it.
QFont FontOf(int pixelSize, bool bold = false) {
  QFont font;
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

void PaintHeatMap(QPainter& painter, const study::StudyStatistics& stats) {
  const std::vector<HeatMapCell> cells = HeatMapCells(stats);
  painter.setPen(Qt::NoPen);
  // The cell's level indexes kLevels directly, so the table needs one colour for each result of
  // HeatLevel, 0 to 4.
  for (const HeatMapCell& cell : cells) painter.fillRect(cell.rect.translated(kHeatMapAt), kLevels[cell.level]);
  painter.setPen(kFaint);
  painter.setFont(FontOf(11));
  // The month above the first column that holds its first day.
  for (const HeatMapCell& cell : cells)
    if (cell.day.day() == 1)
      painter.drawText(kHeatMapAt + QPoint(cell.rect.left(), -6), QStringLiteral("%1月").arg(cell.day.month()));
  const char* weekdays[] = {"一", "三", "五"};
  // Every second row is labelled: i = 0, 1, 2 gives rows 0, 2 and 4, with text baselines at y =
  // 74, 100 and 126, one pixel above the bottom of their cells.
  for (int i = 0; i < 3; ++i)
    painter.drawText(QPoint(kMargin, kHeatMapAt.y() + (2 * i) * kHeatMapCellStep + kHeatMapCellSize - 1),
                     QString::fromUtf8(weekdays[i]));
}

// `top` is the baseline of the labels, not the upper edge of the block; the values stand 30 pixels
// lower.
void PaintFigures(QPainter& painter, const study::StudyStatistics& stats, int top) {
  const struct {
    QString label;
    QString value;
  } figures[] = {
      {QStringLiteral("连续学习"), QStringLiteral("%1 天").arg(stats.streakDays)},
      {QStringLiteral("今天学习"), QStringLiteral("%1 页").arg(stats.pagesToday)},
      {QStringLiteral("累计学习"), QStringLiteral("%1 页").arg(stats.pagesInAll)},
  };
  int x = kMargin;
  for (const auto& figure : figures) {
    painter.setPen(kFaint);
    painter.setFont(FontOf(12));
    painter.drawText(QPoint(x, top), figure.label);
    painter.setPen(kInk);
    painter.setFont(FontOf(22, true));
    painter.drawText(QPoint(x, top + 30), figure.value);
    x += 130;
  }
  // The takes of listen and repeat, in small print under the pages, and how
  // close their intonation came.
  painter.setPen(kFaint);
  painter.setFont(FontOf(12));
  // The offset of 130 is one figure column, which lines the takes up under the pages studied
  // today.
  painter.drawText(QPoint(kMargin + 130, top + 56),
                   QStringLiteral("录音 今天 %1 · 共 %2").arg(stats.takesToday).arg(stats.takesInAll));
  // Without any compared takes the line is empty and nothing is drawn.
  painter.drawText(QPoint(kMargin + 130, top + 74), IntonationLine(stats));
}

// The reviews due on each of the next 7 days as bars, today first.
void PaintDue(QPainter& painter, const study::StudyStatistics& stats, int left, int top) {
  painter.setPen(kFaint);
  painter.setFont(FontOf(12));
  painter.drawText(QPoint(left, top), QStringLiteral("未来 7 天待复习"));
  // The largest count gets the full bar height. The floor of 1 keeps the division below valid when
  // nothing is due on any day; the list itself must not be empty, since the result of max_element
  // is dereferenced.
  const int most = std::max(1, *std::max_element(stats.dueOnDay.begin(), stats.dueOnDay.end()));
  constexpr int kBarHeight = 48;
  constexpr int kBarWidth = 28;
  constexpr int kBarStep = 44;
  const int base = top + 16 + kBarHeight;
  for (std::size_t i = 0; i < stats.dueOnDay.size(); ++i) {
    const int x = left + static_cast<int>(i) * kBarStep;
    // With a largest count of 12, a day with 3 reviews gets 3 * 48 / 12 = 12 pixels. The division
    // rounds down, so 1 review beside a day of 60 gets no bar, though its number is still written.
    const int height = stats.dueOnDay[i] * kBarHeight / most;
    painter.fillRect(QRect(x, base - height, kBarWidth, height), kLevels[3]);
    painter.fillRect(QRect(x, base, kBarWidth, 1), kLevels[0]);
    painter.setPen(kInk);
    painter.setFont(FontOf(11));
    painter.drawText(QRect(x - 8, base - height - 16, kBarWidth + 16, 14), Qt::AlignCenter,
                     QString::number(stats.dueOnDay[i]));
    painter.setPen(kFaint);
    const QString day = i == 0 ? QStringLiteral("今天") : stats.today.addDays(static_cast<qint64>(i)).toString("M/d");
    painter.drawText(QRect(x - 8, base + 4, kBarWidth + 16, 14), Qt::AlignCenter, day);
  }
}

}  // namespace

StudyLogWindow::StudyLogWindow(QWidget* owner, std::function<std::optional<study::StudyStatistics>()> read)
    : QWidget(owner, Qt::Dialog), read_(std::move(read)) {
  setWindowTitle(QStringLiteral("学习记录 - Orvanta"));
  // The drawing code does not adapt to other sizes, so resizing is ruled out.
  setFixedSize(kSize);
}

void StudyLogWindow::Toggle() {
  if (isVisible()) {
    close();
    return;
  }
  // Read before show, so that the first paint already has the new figures; an empty result is kept
  // as well and makes paintEvent draw the notice instead.
  stats_ = read_();
  show();
  raise();
  activateWindow();
}

void StudyLogWindow::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), kBackground);
  painter.setPen(kInk);
  painter.setFont(FontOf(16, true));
  painter.drawText(QPoint(kMargin, 32), QStringLiteral("学习记录 · 过去一年每天的学习分钟"));
  if (!stats_) {
    painter.setFont(FontOf(14));
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("学习记录暂时无法使用"));
    return;
  }
  PaintHeatMap(painter, *stats_);
  // Seven rows of 13 pixels below y = 64, plus a gap of 40, give 195.
  const int figuresTop = kHeatMapAt.y() + 7 * kHeatMapCellStep + 40;
  PaintFigures(painter, *stats_, figuresTop);
  // The bars start right of the three figure columns, at 24 + 390 + 20 = 434; the seventh ends at
  // 434 + 6 * 44 + 28 = 726, inside the width of 760.
  PaintDue(painter, *stats_, kMargin + 3 * 130 + 20, figuresTop);
}

void StudyLogWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_L) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace orvanta
