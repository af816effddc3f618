#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "platform/movie/movie_check.h"
#include "platform/movie/movie_playback.h"
#include "platform/movie/movie_read_ahead.h"
#include "platform/movie/movie_scheme_handler.h"
#include "platform/movie/scheme_guard.h"

class QStackedLayout;
class QWebEngineProfile;

namespace orvanta {

class MovieStage;

// Plays SWF movies of the program's movie tree in place of the Flash control:
// one page with Ruffle, reused for many movies. SetMovie() starts the movie
// at once from its start, replacing the one before; timelines loop unless the
// movie stops itself. A file that cannot be played leaves a short notice in
// the movie area instead. A right click opens the player's own menu (play,
// rewind, forward, back, quality, full screen, volume); nothing in it leaves
// the page.
//
// A movie in the folder of the one before, with the same kind of stage, goes
// into the player instance that played that one; any other movie gets a new
// instance. A page that has made many player instances holds memory that only
// a new page gives back, so every `instancesPerPage` instances a fresh page
// takes over: it loads beneath the one on show and gets the player ready
// while the old page plays on; the first movie after that plays on the fresh
// page, which comes to the front with its first frame, so the area is never
// empty.
//
// Movies named by ReadAhead() are read into memory meanwhile; SetMovie()
// then plays such a movie without reading its file, as long as the file is
// unchanged since.
// Needs RegisterMovieScheme() before the application.
class MovieView : public QWidget, public MoviePlayback {
  Q_OBJECT
 public:
  // `programFolder` is the program folder holding "ruffle/", "fonts/" and
  // "movie/".
  explicit MovieView(const QString& programFolder, QWidget* parent = nullptr);
  // The player ("ruffle/", "fonts/") and the lesson tree ("movie/") in
  // folders of their own; movie paths count from the lesson tree.
  MovieView(const QString& playerFolder, const QString& lessonsFolder, QWidget* parent = nullptr,
            int instancesPerPage = kInstancesPerPage);

  static constexpr int kInstancesPerPage = 20;
  ~MovieView() override;

  // A call before the page is ready is kept and played once it is; only the
  // latest call counts.
  void SetMovie(const QString& nativePath);

  // Reads the movies at `nativePaths` into memory, most wanted first, and
  // lets go of the ones read before that are not among them (see
  // MovieReadAhead). Paths count as in SetMovie().
  void ReadAhead(const QStringList& nativePaths);
  // The bytes of the movie at `nativePath` when they are held in memory (so
  // that what else reads the movie need not open its file); null otherwise.
  QByteArray HeldMovie(const QString& nativePath) const { return readAhead_.MovieBytes(nativePath); }

  // MoviePlayback. The state is the program's: the player's own menu
  // pauses and plays without it.
  bool IsLoading() const override { return loading_; }
  bool IsPaused() const override { return paused_; }
  void SetPaused(bool paused) override;
  void Restart() override;

  // Where the latest movie is as heard: the seconds on its timeline since its
  // first frame, less pauses and what the sound output still holds, wrapped
  // at the movie's length. `answer` gets none when no movie sounds; it comes
  // later, on the GUI thread.
  void QueryPosition(std::function<void(std::optional<double> seconds)> answer);

  // Ends the page's own full screen (the player's menu entry) once the
  // program has taken the movie out of full screen by other means.
  void LeavePageFullScreen();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 signals:
  // The first frame of the latest movie is on the screen.
  void movieStarted(const QString& nativePath);
  // The latest movie could not be played; `notice` is shown instead.
  void movieUnavailable(const QString& nativePath, const QString& notice);
  // The player's menu asked for the movie to fill the screen, or to leave it.
  // The page takes its full-screen state at once; the screen is the host's.
  void fullScreenRequested(bool on);
  // The movies of the latest ReadAhead() call are in memory.
  void readAheadDone();

 private:
  void MakeLatestRequest();
  void SendLatestRequest();
  void SendQueuedRequest();
  void OnPageReport(const MovieStage& stage, const QString& title);
  void OnPageCrash(const MovieStage& stage);
  std::unique_ptr<MovieStage> MakeStage();
  // The stage that plays the latest movie: the fresh one once it has one.
  MovieStage& Playing() const;
  void PrepareFreshStage();
  void BringFreshStageForward();
  // A minimized window draws nothing: the page is hidden meanwhile, and the
  // movie plays on unseen.
  void FollowWindowState();

  MovieCheck check_;
  MovieReadAhead readAhead_;  // before the handler, which serves from it
  SchemeGuard guard_;
  MovieSchemeHandler handler_;
  std::unique_ptr<QWebEngineProfile> profile_;
  QStackedLayout* layout_;
  std::unique_ptr<MovieStage> stage_;  // on show
  std::unique_ptr<MovieStage> fresh_;  // loading beneath it, or taking over
  bool freshWarm_ = false;             // the fresh stage has the player going
  bool freshPlays_ = false;            // the latest movie went to the fresh stage
  int instancesPerPage_;
  int instancesOnStage_ = 0;
  QPointer<QWidget> watchedWindow_;
  int sequence_ = 0;
  QString latestPath_;
  MovieChoice latestChoice_;
  QString latestNotice_;
  QString latestRequest_;
  bool sendQueued_ = false;
  bool loading_ = false;
  bool paused_ = false;
};

}  // namespace orvanta
