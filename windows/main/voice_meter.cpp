/*
 * Draws a dot and a caption, plus a level bar while recording, and turns a left click into a
 * signal. The setters only store state and request a repaint; paintEvent works everything out from
 * that state. A click leaves the recording state alone, which changes only through SetRecording.
 */
#include "windows/main/voice_meter.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace orvanta {
namespace {
// The bar's captions are white on the dark skin; the dot is the red of a
// recording light.
const QColor kCaption(255, 255, 255);
const QColor kIdleDot(150, 150, 150);
const QColor kRecordingDot(230, 30, 30);
const QColor kMeterBack(0, 0, 0, 120);
const QColor kMeterFill(90, 220, 90);
}  // namespace

VoiceMeter::VoiceMeter(QWidget* parent) : QWidget(parent) {
  setCursor(Qt::PointingHandCursor);
  setToolTip(QStringLiteral("跟读：按 V 录音，再按 V 停止并回放；Shift+V 再听一遍"));
}

// Zeroing the level keeps a new take from opening with the last one's reading.
void VoiceMeter::SetRecording(bool recording) {
  recording_ = recording;
  level_ = 0;
  update();
}

void VoiceMeter::SetLevel(double level) {
  level_ = std::clamp(level, 0.0, 1.0);
  update();
}

void VoiceMeter::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const int h = height();
  const int dot = h * 2 / 3;
  painter.setPen(Qt::NoPen);
  painter.setBrush(recording_ ? kRecordingDot : kIdleDot);
  painter.drawEllipse(QRectF(2, (h - dot) / 2.0, dot, dot));
  const int textLeft = dot + 6;
  painter.setPen(kCaption);
  const QString caption = recording_ ? QStringLiteral("录音") : QStringLiteral("跟读 V");
  painter.drawText(QRect(textLeft, 0, width() - textLeft, h), Qt::AlignVCenter | Qt::AlignLeft, caption);
  if (!recording_) return;
  // A meter in decibels from -50 dB, so that a quiet voice moves it too.
  const int meterLeft = textLeft + painter.fontMetrics().horizontalAdvance(caption) + 6;
  // The width stops at 0 when the caption leaves no room.
  const QRect meter(meterLeft, h / 4, std::max(0, width() - meterLeft - 2), h / 2);
  painter.fillRect(meter, kMeterBack);
  // Zero has no logarithm, so silence gets -100 dB, which the clamp below turns into an empty bar.
  const double db = level_ > 0 ? 20 * std::log10(level_) : -100;
  // Level 0.1 is -20 dB, so (-20 + 50) / 50 fills 0.6 of the bar.
  const double share = std::clamp((db + 50) / 50, 0.0, 1.0);
  painter.fillRect(QRect(meter.topLeft(), QSize(static_cast<int>(meter.width() * share), meter.height())), kMeterFill);
}

// Releasing outside the widget cancels the click.
void VoiceMeter::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

}  // namespace orvanta
