/*
 * Finds a window by comparing sample points of its background with the screen. BarePicture picks
 * the points that stay visible between the controls, and FindWindow tries each position at which
 * the whole picture fits, counting the points whose colour differs.
 */
#include "tests/support/picture_search.h"

#include <cstdlib>

namespace orvanta::e2e {
namespace {

// Summed channel difference up to which a screen pixel shows the picture's.
constexpr int kMaxDifference = 24;

// The limit is inclusive: a difference of 8 in each channel sums to 24 and still matches.
bool Near(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) <=
         kMaxDifference;
}

}  // namespace

WindowPicture BarePicture(const WindowLayout& layout, int step) {
  WindowPicture picture;
  if (layout.controls.empty()) return picture;
  picture.image = QImage(layout.controls.front().picture).convertToFormat(QImage::Format_RGB32);
  // Starting half a step in keeps the grid off the edges: with step 16 the spots lie at 8, 24, 40
  // and so on.
  for (int y = step / 2; y < layout.size.height(); y += step) {
    for (int x = step / 2; x < layout.size.width(); x += step) {
      bool covered = false;
      for (std::size_t i = 1; i < layout.controls.size() && !covered; ++i) {
        const ControlLayout& control = layout.controls[i];
        // Controls with a parent are not tested themselves. The two extra pixels on each side keep
        // spots off a control's border.
        covered = control.parent.empty() && control.geometry.adjusted(-2, -2, 2, 2).contains(x, y);
      }
      if (!covered && picture.image.rect().contains(x, y)) picture.spots.append(QPoint(x, y));
    }
  }
  return picture;
}

std::optional<QRect> FindWindow(const QImage& screen, const WindowPicture& picture, double share) {
  const QImage shown = screen.convertToFormat(QImage::Format_RGB32);
  const QSize size = picture.image.size();
  // With 200 spots and a share of 0.5, 100 misses are allowed; with a share of 1, none.
  const auto allowedMisses = static_cast<qsizetype>((1.0 - share) * static_cast<double>(picture.spots.size()));
  QList<QRgb> colours;
  for (const QPoint& spot : picture.spots) colours.append(picture.image.pixel(spot));
  // The best place, not the first: a plain stretch of background also
  // matches a little beside the window.
  std::optional<QRect> best;
  qsizetype bestMisses = allowedMisses;
  for (int top = 0; top + size.height() <= shown.height(); ++top) {
    for (int left = 0; left + size.width() <= shown.width(); ++left) {
      qsizetype misses = 0;
      // Counting stops once a place is worse than the best so far, which keeps the search over the
      // whole screen affordable.
      for (qsizetype i = 0; i < picture.spots.size() && misses <= bestMisses; ++i) {
        const QPoint at = picture.spots[i] + QPoint(left, top);
        if (!Near(reinterpret_cast<const QRgb*>(shown.constScanLine(at.y()))[at.x()], colours[i])) ++misses;
      }
      // The first place may use up all allowed misses, later ones must beat it, so a tie goes to
      // the topmost, then leftmost place. A picture without spots is found nowhere.
      if (misses <= bestMisses && !picture.spots.isEmpty() && (!best || misses < bestMisses)) {
        best = QRect(QPoint(left, top), size);
        bestMisses = misses;
      }
    }
  }
  return best;
}

}  // namespace orvanta::e2e
