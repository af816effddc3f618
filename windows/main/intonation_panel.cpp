/*
 * Paints two contours into one chart on a dark translucent ground, with a caption and a colour key
 * below. SetPicture stores the data and asks for a repaint; paintEvent derives the rest from that
 * picture and the current size, so a resize needs no extra work. Both contours share one vertical
 * span, which keeps their heights comparable.
 */
#include "windows/main/intonation_panel.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace orvanta {
namespace {

constexpr int kMargin = 12;
constexpr int kCaptionHeight = 24;
constexpr int kDot = 3;           // a point of a contour: a square of whole pixels
constexpr double kLeastSpan = 3;  // semitones each side of the median, at least
const QColor kBackground(0x1e, 0x1e, 0x1e, 220);
const QColor kInk(0xf0, 0xf0, 0xf0);
const QColor kMedianLine(0x55, 0x55, 0x55);

QFont FontOf(int pixelSize) {
  QFont font;
  font.setPixelSize(pixelSize);
  return font;
}

// One contour as whole-pixel dots, each joined to the one before by a
// column of pixels, so a jump between frames stays one line.
void PaintContour(QPainter& painter, const std::vector<double>& semitones, const QRect& chart, double span,
                  const QColor& colour) {
  const auto n = static_cast<int>(semitones.size());
  // Spreads the dots so that the last one ends at the right edge: 101 points in a chart 203 wide
  // stand 200 / 100 = 2 pixels apart. A single point has no gap to divide by and goes to the left.
  const auto xAt = [&](int i) { return chart.left() + (n == 1 ? 0 : i * (chart.width() - kDot) / (n - 1)); };
  const auto yAt = [&](double value) {
    // 0 is the top (+span) and 1 the bottom (-span). With a span of 3, the value 1.5 gives 1.5 / 6
    // = 0.25, a quarter of the way down.
    const double share = (span - std::clamp(value, -span, span)) / (2 * span);
    return chart.top() + static_cast<int>(std::lround(share * (chart.height() - kDot)));
  };
  int lastX = 0;
  int lastY = 0;
  for (int i = 0; i < n; ++i) {
    const int x = xAt(i);
    const int y = yAt(semitones[static_cast<std::size_t>(i)]);
    painter.fillRect(QRect(x, y, kDot, kDot), colour);
    if (i > 0) {
      const int top = std::min(y, lastY);
      const int bottom = std::max(y, lastY);
      // At least kDot wide, so the join still shows when many points fall on the same x.
      painter.fillRect(QRect(lastX, top, std::max(kDot, x - lastX), bottom - top + kDot), colour);
    }
    lastX = x;
    lastY = y;
  }
}

}  // namespace

IntonationPanel::IntonationPanel(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IntonationPanel::SetPicture(IntonationPicture picture) {
  picture_ = std::move(picture);
  update();
}

QString IntonationPanel::Caption() const {
  return QStringLiteral("音调差 %1 半音").arg(picture_.figure.value_or(0), 0, 'f', 1);
}

void IntonationPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.fillRect(rect(), kBackground);
  painter.setFont(FontOf(14));
  const QRect chart(kMargin, kMargin, width() - 2 * kMargin, height() - 2 * kMargin - kCaptionHeight);
  // A chart no larger than a dot would make the scaling above zero or negative, so only the
  // background is painted.
  if (chart.width() <= kDot || chart.height() <= kDot) return;
  double span = kLeastSpan;
  for (const auto* contour : {&picture_.speaker, &picture_.learner})
    for (double value : *contour) span = std::max(span, std::ceil(std::abs(value)));
  painter.fillRect(QRect(chart.left(), chart.top() + chart.height() / 2, chart.width(), 1), kMedianLine);
  PaintContour(painter, picture_.speaker, chart, span, kSpeakerColour);
  PaintContour(painter, picture_.learner, chart, span, kLearnerColour);
  // The caption, then the key to the colours: squares of whole pixels.
  const int baseline = height() - kMargin;
  painter.setPen(kInk);
  painter.drawText(QPoint(kMargin, baseline), Caption());
  const int keyAt = width() - kMargin - 150;
  painter.fillRect(QRect(keyAt, baseline - 10, 10, 10), kSpeakerColour);
  painter.drawText(QPoint(keyAt + 14, baseline), QStringLiteral("原句"));
  painter.fillRect(QRect(keyAt + 75, baseline - 10, 10, 10), kLearnerColour);
  painter.drawText(QPoint(keyAt + 89, baseline), QStringLiteral("你的"));
}

}  // namespace orvanta
