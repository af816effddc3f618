/*
 * Puts the notice line on screen as a label. `line_` decides what shows, and its ports call back
 * into this widget to show, hide and run `timer_`; a timeout goes back to `line_`, which may then
 * show another message. `timer_` is declared before `line_`, so it exists before the ports can use
 * it.
 */
#include "windows/notice/notice_line_widget.h"

#include <QStyle>
#include <algorithm>
#include <chrono>
#include <utility>

namespace orvanta {

QString NoticeLineWidget::OverlayStyle(const QString& selector) {
  return QStringLiteral(
             "%1 { color: white; background: rgba(0, 0, 0, 150); border: none; padding: 6px 14px; font-size: 14px; }"
             " %1[warning=\"true\"] { background: rgba(150, 40, 20, 210); }")
      .arg(selector);
}

NoticeLineWidget::NoticeLineWidget(QWidget* parent, std::function<QRect()> area)
    : QLabel(parent),
      area_(std::move(area)),
      line_({
          .Show = [this](NoticeKind kind, const QString& text) { ShowNotice(kind, text); },
          .Hide = [this] { hide(); },
          .Now =
              [] {
                return std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::steady_clock::now().time_since_epoch());
              },
          .RunTimer =
              [this](int ms) {
                if (ms < 0)
                  timer_.stop();
                else
                  timer_.start(ms);
              },
      }) {
  setStyleSheet(OverlayStyle(QStringLiteral("QLabel")));
  setAlignment(Qt::AlignCenter);
  // The line only tells: clicks and the movie's right-click menu reach the
  // movie beneath it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
  // `line_` sets the timer anew after each timeout, so it must not repeat by itself.
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, [this] { line_.TimerRanOut(); });
}

void NoticeLineWidget::ShowNotice(NoticeKind kind, const QString& text) {
  setProperty("warning", kind == NoticeKind::Warning);
  // Qt does not match style sheet rules again when a property changes; without this the warning
  // colour would lag behind.
  style()->unpolish(this);
  style()->polish(this);
  setText(text);
  adjustSize();
  const QRect area = area_();
  // In an area 800 wide, a text of 900 is cut to 800 and starts at the left edge; one of 300
  // starts 250 in.
  resize(std::min(width(), area.width()), height());
  move(area.left() + (area.width() - width()) / 2, area.top());
  raise();
  show();
}

}  // namespace orvanta
