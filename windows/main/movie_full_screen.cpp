#include "windows/main/movie_full_screen.h"

#include <QCloseEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace orvanta {

MovieFullScreen::MovieFullScreen(QWidget& movie) : movie_(movie) {
  movie_.installEventFilter(this);
}

bool MovieFullScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &movie_ || event->type() != QEvent::Close || !IsOn()) return false;
  // The movie's own window stays; the window it came from closes, later,
  // since that takes the movie out of this window while it handles the event.
  event->ignore();
  QWidget* window = host_->window();
  QTimer::singleShot(0, window, [window] { window->close(); });
  return true;
}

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
  // A window manager keeps a transient window (one of a kind that has an
  // owner: a dialog) above the window it belongs to, so whatever the main
  // window does meanwhile (it takes the keys when the learner goes back to
  // it) cannot bring it above the movie; other programs' windows still can.
  movie_.setParent(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
  movie_.winId();
  movie_.windowHandle()->setTransientParent(host->window()->windowHandle());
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
