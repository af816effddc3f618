#include "platform/movie/movie_view.h"

#include <QEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVBoxLayout>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "platform/movie/movie_page.h"
#include "platform/movie/movie_scheme.h"

static void initMoviePageResources() {
  Q_INIT_RESOURCE(movie_page);
}

#if defined(__SANITIZE_ADDRESS__)
// The web engine runs its browser side inside our process. Its own code frees
// some objects through a base of another size, which AddressSanitizer would
// abort on, and it keeps objects for the life of the process, which
// LeakSanitizer would report at exit. Every program that hosts this view has
// both checks off; ASAN_OPTIONS still adds to or overrides this.
extern "C" const char* __asan_default_options() {
  return "new_delete_type_mismatch=0:detect_leaks=0";
}
#endif

namespace orvanta {

MovieView::MovieView(const QString& programDir, QWidget* parent) : MovieView(programDir, programDir, parent) {}

MovieView::MovieView(const QString& playerDir, const QString& lessonsDir, QWidget* parent)
    : QWidget(parent),
      check_(lessonsDir),
      handler_(playerDir, lessonsDir),
      profile_(std::make_unique<QWebEngineProfile>()),  // no name: off the record
      view_(new QWebEngineView(this)) {
  initMoviePageResources();
  profile_->installUrlSchemeHandler(kMovieScheme, &handler_);
  profile_->setUrlRequestInterceptor(&guard_);
  profile_->setSpellCheckEnabled(false);

  page_ = std::make_unique<MoviePage>(profile_.get());
  page_->setBackgroundColor(Qt::black);
  QWebEngineSettings* settings = page_->settings();
  settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);  // else movies play mute
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
  settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
  settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
  settings->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);  // the player's menu entry

  view_->setPage(page_.get());
  view_->setContextMenuPolicy(Qt::NoContextMenu);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);

  connect(page_.get(), &QWebEnginePage::loadFinished, this, [this] {
    pageReady_ = true;
    SendLatestRequest();
  });
  // A crashed page comes back, with a notice in place of the movie that may
  // have brought it down, so that a movie cannot crash it again and again.
  connect(page_.get(), &QWebEnginePage::renderProcessTerminated, this, [this] {
    pageReady_ = false;
    if (latestChoice_.kind == MovieChoice::Kind::Playable) {
      latestChoice_.kind = MovieChoice::Kind::Unplayable;
      MakeLatestRequest();
    }
    page_->load(MoviePage::PageUrl());
  });
  connect(page_.get(), &QWebEnginePage::titleChanged, this, &MovieView::OnPageReport);
  connect(page_.get(), &QWebEnginePage::fullScreenRequested, this, [this](QWebEngineFullScreenRequest request) {
    request.accept();
    pageFullScreen_ = request.toggleOn();
    emit fullScreenRequested(pageFullScreen_);
  });
  page_->load(MoviePage::PageUrl());
}

MovieView::~MovieView() {
  delete view_;  // the view lets go of the page before the page and its profile go
}

void MovieView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (watchedWindow_ == window()) return;
  if (watchedWindow_) watchedWindow_->removeEventFilter(this);
  watchedWindow_ = window();
  watchedWindow_->installEventFilter(this);
  FollowWindowState();
}

bool MovieView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == watchedWindow_ && event->type() == QEvent::WindowStateChange) FollowWindowState();
  return QWidget::eventFilter(watched, event);
}

void MovieView::FollowWindowState() {
  view_->setVisible(!window()->isMinimized());
}

void MovieView::SetMovie(const QString& nativePath) {
  latestPath_ = nativePath;
  latestChoice_ = check_.Check(nativePath);
  MakeLatestRequest();
  SendLatestRequest();
}

void MovieView::Pause() {
  if (pageReady_) page_->runJavaScript("orvantaPause(true);");
}

void MovieView::Resume() {
  if (pageReady_) page_->runJavaScript("orvantaPause(false);");
}

void MovieView::Restart() {
  if (!latestPath_.isEmpty()) SetMovie(latestPath_);
}

void MovieView::LeavePageFullScreen() {
  if (pageFullScreen_) page_->triggerAction(QWebEnginePage::ExitFullScreen);
}

void MovieView::MakeLatestRequest() {
  QJsonObject request{{"seq", ++sequence_}};
  MovieChoice fallback = latestChoice_;  // what the page shows should the movie fail to load
  if (latestChoice_.kind == MovieChoice::Kind::Playable) {
    request["url"] = movieSchemeUrl(latestChoice_.schemePath).toString(QUrl::FullyEncoded);
    fallback.kind = MovieChoice::Kind::Unplayable;
  }
  latestNotice_ = MovieNotice(fallback);
  request["notice"] = latestNotice_;
  latestRequest_ = QString::fromUtf8(QJsonDocument(request).toJson(QJsonDocument::Compact));
}

void MovieView::SendLatestRequest() {
  if (pageReady_ && !latestRequest_.isEmpty()) page_->runJavaScript("orvantaShow(" + latestRequest_ + ");");
}

// The page reports through its title: "started <n>" once request n shows its
// first frame, "notice <n>" once it shows the notice instead.
void MovieView::OnPageReport(const QString& title) {
  const QStringList words = title.split(' ');
  if (words.size() != 2 || words[1] != QString::number(sequence_)) return;
  if (words[0] == "started") emit movieStarted(latestPath_);
  if (words[0] == "notice") emit movieUnavailable(latestPath_, latestNotice_);
}

}  // namespace orvanta
