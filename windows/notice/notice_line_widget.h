#pragma once
// The notice line on screen: a thin line of text over the top edge of the
// movie area, in the look every line over the movie shares, hosting the
// notice line's behaviour and its timer.
#include <QLabel>
#include <QTimer>
#include <functional>

#include "windows/notice/notice_line.h"

namespace orvanta {

class NoticeLineWidget final : public QLabel {
 public:
  // Sits over the top edge of `area` (in `parent`'s coordinates), which is
  // read each time a message shows.
  NoticeLineWidget(QWidget* parent, std::function<QRect()> area);

  NoticeLine& Line() { return line_; }

  // The style sheet of the lines over the movie, for widgets of class
  // `selector` ("QLabel", "QPushButton"); a warning is marked by the
  // widget's property "warning".
  static QString OverlayStyle(const QString& selector);

 private:
  void ShowNotice(NoticeKind kind, const QString& text);

  std::function<QRect()> area_;
  QTimer timer_;
  NoticeLine line_;
};

}  // namespace orvanta
