/*
 * Keeps the phrase replay in step with the page on show. PageShown turns the page into a movie
 * path, and a new path resets replay_ and starts a read; the result comes back through Ready and
 * is handed to replay_. timer_ serves replay_ alone, which starts and stops it through RunTimer.
 */
#include "windows/main/main_window_phrases.h"

#include "platform/movie/movie_view.h"
#include "platform/paths/program_path.h"
#include "services/lesson_tree/tree_names.h"
#include "windows/main/main_window.h"
#include "windows/main/window_ports.h"

namespace orvanta {

MainWindowPhrases::MainWindowPhrases(MainWindow& window, TakePlayback& playback, Settings& settings,
                                     QString lessonsFolder)
    : window_(window),
      lessonsFolder_(std::move(lessonsFolder)),
      replay_({
          .playback = playback,
          .movie = window.Movie(),
          .settings = settings,
          .QueryPosition = window_ports::QueryPosition(window),
          .ShowLine = window_ports::Tell(window, NoticeKind::Information),
          .RunTimer = window_ports::RunTimer(timer_),
      }) {
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, [this] { replay_.TimerRanOut(); });
  // A read that ends after the page has turned carries the old movie's path and is dropped, as is
  // a null result.
  QObject::connect(&reader_, &PagePhrasesReader::Ready, &timer_, [this](std::shared_ptr<const PagePhrases> read) {
    if (read && read->movie == movie_) replay_.SoundRead(std::move(read));
  });
}

void MainWindowPhrases::PageShown(const std::optional<LessonPage>& page) {
  const QString movie = page ? NativePath(lessonsFolder_, lesson_tree::MovieOf(*page)) : QString();
  // Every command ends what plays, as a page turn does; the sound of a page
  // shown again is read already.
  if (movie == movie_) {
    replay_.Stop();
    return;
  }
  // movie_ is set first because Ready compares against it, and PageChanged forgets the old sound
  // before the new one is asked for. No page gives an empty path, which cancels the read.
  movie_ = movie;
  replay_.PageChanged(!movie_.isEmpty());
  if (movie_.isEmpty())
    reader_.Cancel();
  else
    reader_.Read(movie_, window_.Movie().HeldMovie(movie_));  // a page turn opens no movie file
}

}  // namespace orvanta
