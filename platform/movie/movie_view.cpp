#include "platform/movie/movie_view.h"

#include <QEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QStackedLayout>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <algorithm>

#include "platform/movie/movie_page.h"
#include "platform/movie/movie_scheme.h"
#include "platform/movie/movie_stage.h"

static void InitMoviePageResources() {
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

namespace {
// Every movie handed over, in turn: the window asks for movies that are
// often in memory, so no file access tells which ones it asked for.
Q_LOGGING_CATEGORY(movieRequestLog, "orvanta.movie.request", QtWarningMsg)
}  // namespace

MovieView::MovieView(const QString& programFolder, QWidget* parent) : MovieView(programFolder, programFolder, parent) {}

MovieView::MovieView(const QString& playerFolder, const QString& lessonsFolder, QWidget* parent, int instancesPerPage)
    : QWidget(parent),
      check_(lessonsFolder),
      readAhead_(playerFolder, lessonsFolder),
      handler_(playerFolder, lessonsFolder, &readAhead_),
      profile_(std::make_unique<QWebEngineProfile>()),  // no name: off the record
      layout_(new QStackedLayout(this)),
      instancesPerPage_(std::max(1, instancesPerPage)) {
  InitMoviePageResources();
  profile_->installUrlSchemeHandler(kMovieScheme, &handler_);
  profile_->setUrlRequestInterceptor(&guard_);
  profile_->setSpellCheckEnabled(false);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setStackingMode(QStackedLayout::StackAll);  // a fresh stage loads, drawn, beneath the one on show
  stage_ = MakeStage();
  connect(&readAhead_, &MovieReadAhead::done, this, &MovieView::readAheadDone);
}

MovieView::~MovieView() {
  fresh_.reset();
  stage_.reset();  // the stages' pages go before their profile
}

std::unique_ptr<MovieStage> MovieView::MakeStage() {
  auto stage = std::make_unique<MovieStage>(*profile_, *this);
  MovieStage* made = stage.get();
  layout_->addWidget(&made->View());
  if (stage_) stage_->View().raise();
  if (watchedWindow_) made->View().setVisible(!window()->isMinimized());
  connect(made, &MovieStage::reported, this, [this, made](const QString& title) { OnPageReport(*made, title); });
  connect(made, &MovieStage::crashed, this, [this, made] { OnPageCrash(*made); });
  connect(made, &MovieStage::fullScreenRequested, this, &MovieView::fullScreenRequested);
  connect(made, &MovieStage::ready, this, [this, made] {
    // A fresh stage gets the player's code going with an empty movie, so
    // that the movie it takes over with starts as fast as on the old one.
    if (made == fresh_.get()) made->Run("orvantaWarmUp();");
    if (made != &Playing()) return;
    sendQueued_ = false;
    SendLatestRequest();
  });
  return stage;
}

MovieStage& MovieView::Playing() const {
  return freshPlays_ ? *fresh_ : *stage_;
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
  const bool seen = !window()->isMinimized();
  stage_->View().setVisible(seen);
  if (fresh_) fresh_->View().setVisible(seen);
}

void MovieView::SetMovie(const QString& nativePath) {
  qCDebug(movieRequestLog).noquote() << nativePath;
  latestPath_ = nativePath;
  loading_ = true;
  paused_ = false;
  const std::optional<MovieChoice> held = readAhead_.Choice(nativePath);
  latestChoice_ = held ? *held : check_.Check(nativePath);
  if (fresh_ && freshWarm_ && !freshPlays_) {
    // The fresh stage takes over with this movie; the old one holds still
    // and silent until the new first frame is up.
    freshPlays_ = true;
    stage_->Run("orvantaPause(true);");
  }
  MakeLatestRequest();
  // Movies set one after another in one go (a mode command sets the intro
  // and then its own movie) reach the page as one, so that only the latest
  // loads instead of waiting for the one it replaces.
  if (sendQueued_) return;
  sendQueued_ = true;
  QMetaObject::invokeMethod(this, &MovieView::SendQueuedRequest, Qt::QueuedConnection);
}

void MovieView::SendQueuedRequest() {
  if (!sendQueued_) return;
  sendQueued_ = false;
  SendLatestRequest();
}

void MovieView::ReadAhead(const QStringList& nativePaths) {
  readAhead_.ReadAhead(nativePaths);
}

void MovieView::SetPaused(bool paused) {
  paused_ = paused;
  SendQueuedRequest();
  Playing().Run(paused ? "orvantaPause(true);" : "orvantaPause(false);");
}

void MovieView::QueryPosition(std::function<void(std::optional<double>)> answer) {
  Playing().Ask("orvantaPosition();", [answer = std::move(answer)](const QVariant& value) {
    bool number = false;
    const double seconds = value.toDouble(&number);
    answer(number && value.isValid() && !value.isNull() ? std::optional(seconds) : std::nullopt);
  });
}

void MovieView::Restart() {
  if (!latestPath_.isEmpty()) SetMovie(latestPath_);
}

void MovieView::LeavePageFullScreen() {
  stage_->LeavePageFullScreen();
  if (fresh_) fresh_->LeavePageFullScreen();
}

void MovieView::MakeLatestRequest() {
  QJsonObject request{{"seq", ++sequence_}};
  MovieChoice fallback = latestChoice_;  // what the page shows should the movie fail to load
  if (latestChoice_.kind == MovieChoice::Kind::Playable) {
    request["url"] = MovieSchemeUrl(latestChoice_.schemePath).toString(QUrl::FullyEncoded);
    request["keepsToItself"] = latestChoice_.keepsToItself;
    request["stopsAtLastFrame"] = latestChoice_.stopsAtLastFrame;
    fallback.kind = MovieChoice::Kind::Unplayable;
  }
  latestNotice_ = MovieNotice(fallback);
  request["notice"] = latestNotice_;
  latestRequest_ = QString::fromUtf8(QJsonDocument(request).toJson(QJsonDocument::Compact));
}

void MovieView::SendLatestRequest() {
  if (!latestRequest_.isEmpty()) Playing().Run("orvantaShow(" + latestRequest_ + ");");
}

// The page reports through its title: "started <n>" once request n shows its
// first frame in a new player instance, "started <n> kept" once it shows it
// in the instance that ran before, "notice <n>" once it shows the notice
// instead, and "warm" once a fresh page has got the player going.
void MovieView::OnPageReport(const MovieStage& stage, const QString& title) {
  if (&stage == fresh_.get() && title == "warm") {
    // Until now a movie would have waited for the player's code to load.
    freshWarm_ = true;
    return;
  }
  const QStringList words = title.split(' ');
  if (&stage != &Playing() || words.size() < 2 || words.size() > 3 || words[1] != QString::number(sequence_)) return;
  if (words[0] != "started" && words[0] != "notice") return;
  if (freshPlays_) BringFreshStageForward();
  loading_ = false;
  if (words[0] == "started" && words.size() == 2) ++instancesOnStage_;
  if (words[0] == "started") emit movieStarted(latestPath_);
  if (words[0] == "notice") emit movieUnavailable(latestPath_, latestNotice_);
  // A quiet moment: the movie is up. A page that has made its share of
  // player instances gets its successor ready now.
  if (!fresh_ && instancesOnStage_ >= instancesPerPage_) PrepareFreshStage();
}

void MovieView::PrepareFreshStage() {
  freshWarm_ = false;
  fresh_ = MakeStage();
}

void MovieView::BringFreshStageForward() {
  fresh_->View().raise();
  stage_ = std::move(fresh_);
  freshPlays_ = false;
  instancesOnStage_ = 0;  // the movie taking over counts once it has started
}

// A crashed page comes back, with a notice in place of the movie that may
// have brought it down, so that a movie cannot crash it again and again. A
// fresh stage that crashes before it takes over is given up.
void MovieView::OnPageCrash(const MovieStage& stage) {
  if (&stage == fresh_.get()) {
    const bool wasPlaying = freshPlays_;
    freshPlays_ = false;
    fresh_.release()->deleteLater();  // it is inside its own signal
    if (wasPlaying) SendLatestRequest();
    return;
  }
  if (&stage != &Playing()) return;
  if (latestChoice_.kind == MovieChoice::Kind::Playable) {
    latestChoice_.kind = MovieChoice::Kind::Unplayable;
    MakeLatestRequest();
  }
}

}  // namespace orvanta
