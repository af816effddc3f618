#include "windows/main/movie_full_screen.h"

#include <QCloseEvent>
#include <QScreen>
#include <QStackedLayout>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace orvanta {

MovieFullScreen::MovieFullScreen(QWidget& movie) : movie_(movie) {}

// The movie goes back first, so that it is never deleted with the window.
MovieFullScreen::~MovieFullScreen() {
  Set(false);
}

bool MovieFullScreen::IsWindow(const QWidget* topLevel) const {
  return IsOn() && topLevel == window_.get();
}

bool MovieFullScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched != window_.get() || event->type() != QEvent::Close || !IsOn()) return false;
  // The full-screen window stays; the window the movie came from closes,
  // later, since that takes the movie out of this window while it handles
  // the event.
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
  if (!window_) {
    window_ = std::make_unique<QWidget>(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
    auto* layout = new QStackedLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    window_->installEventFilter(this);
  }
  const QObjectList& siblings = host->children();
  const qsizetype index = siblings.indexOf(&movie_);
  for (qsizetype i = index + 1; i < siblings.size() && !siblingAbove_; ++i)
    if (siblings[i]->isWidgetType()) siblingAbove_ = static_cast<QWidget*>(siblings[i]);
  placeInHost_ = movie_.geometry();
  host_ = host;
  window_->layout()->addWidget(&movie_);
  // A window manager keeps a transient window (one of a kind that has an
  // owner: a dialog) above the window it belongs to, so whatever the main
  // window does meanwhile (it takes the keys when the learner goes back to
  // it) cannot bring it above the movie; other programs' windows still can.
  window_->winId();  // a top-level window: this makes no other widget native
  window_->windowHandle()->setTransientParent(host->window()->windowHandle());
  // The geometry alone fills the screen where no window manager runs; the
  // full-screen state asks one for the same.
  window_->setGeometry(host->screen()->geometry());
  window_->showFullScreen();
  window_->activateWindow();
  movie_.setFocus(Qt::OtherFocusReason);
}

void MovieFullScreen::Leave() {
  QWidget* host = host_;
  host_ = nullptr;
  window_->layout()->removeWidget(&movie_);
  movie_.setParent(host);
  movie_.setGeometry(placeInHost_);
  if (siblingAbove_) movie_.stackUnder(siblingAbove_);
  siblingAbove_ = nullptr;
  movie_.show();
  window_->hide();
  host->activateWindow();
}

}  // namespace orvanta
