#pragma once
// The grading strip on screen: a line of text low over the movie, in the
// look of the continue offer.
#include <QLabel>
#include <functional>

#include "windows/study/grading_strip.h"

namespace orvanta {

class GradingStripWidget final : public QLabel, public GradingStripView {
  Q_OBJECT
 public:
  // Sits over the bottom edge of `area` (in `parent`'s coordinates), which
  // is read each time the strip shows.
  GradingStripWidget(QWidget* parent, std::function<QRect()> area);

  // GradingStripView
  void ShowStrip(const QString& text) override;
  void HideStrip() override;

 private:
  std::function<QRect()> area_;
};

}  // namespace orvanta
