#include "windows/study/grading_strip_widget.h"

#include <utility>

namespace orvanta {

GradingStripWidget::GradingStripWidget(QWidget* parent, std::function<QRect()> area)
    : QLabel(parent), area_(std::move(area)) {
  setStyleSheet(
      QStringLiteral("QLabel { color: white; background: rgba(0, 0, 0, 150); padding: 6px 14px;"
                     " font-size: 14px; }"));
  setAlignment(Qt::AlignCenter);
  // The strip only tells: clicks and the movie's right-click menu reach the
  // movie beneath it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
}

void GradingStripWidget::ShowStrip(const QString& text) {
  setText(text);
  adjustSize();
  const QRect area = area_();
  resize(std::min(width(), area.width()), height());
  move(area.left() + (area.width() - width()) / 2, area.bottom() + 1 - height());
  raise();
  show();
}

void GradingStripWidget::HideStrip() {
  hide();
}

}  // namespace orvanta
