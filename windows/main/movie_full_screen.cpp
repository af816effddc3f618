#include "windows/main/movie_full_screen.h"

#include <QScreen>
#include <QWidget>

namespace orvanta {

void MovieFullScreen::Set(bool on) {
  if (on && !IsOn()) Enter();
  if (!on && IsOn()) Leave();
}

void MovieFullScreen::Enter() {
  QWidget* host = movie_.parentWidget();
  if (!host) return;
  const QObjectList& siblings = host->children();
  const qsizetype index = siblings.indexOf(&movie_);
  for (qsizetype i = index + 1; i < siblings.size() && !siblingAbove_; ++i)
    if (siblings[i]->isWidgetType()) siblingAbove_ = static_cast<QWidget*>(siblings[i]);
  placeInHost_ = movie_.geometry();
  host_ = host;
  const QRect screen = host->screen()->geometry();
  movie_.setParent(nullptr, Qt::Window | Qt::FramelessWindowHint);
  // The geometry alone fills the screen where no window manager runs; the
  // full-screen state asks one for the same.
  movie_.setGeometry(screen);
  movie_.showFullScreen();
  movie_.activateWindow();
  movie_.setFocus(Qt::OtherFocusReason);
}

void MovieFullScreen::Leave() {
  QWidget* host = host_;
  host_ = nullptr;
  movie_.setParent(host, Qt::Widget);
  movie_.setGeometry(placeInHost_);
  if (siblingAbove_) movie_.stackUnder(siblingAbove_);
  siblingAbove_ = nullptr;
  movie_.show();
  host->activateWindow();
}

}  // namespace orvanta
