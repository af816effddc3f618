#include "windows/main/main_window_intonation.h"

#include <QApplication>
#include <QEvent>
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <chrono>

#include "platform/movie/movie_view.h"
#include "windows/main/main_window.h"
#include "windows/main/main_window_listen.h"
#include "windows/main/phrase_replay.h"
#include "windows/main/window_ports.h"

namespace orvanta {

MainWindowIntonation::MainWindowIntonation(MainWindow& window, MainWindowListen& listen, PhraseReplay& phrases,
                                           LogFigure logFigure)
    : window_(window),
      panel_(new IntonationPanel(&window.Movie())),  // goes with the movie into full screen
      tell_(window_ports::Tell(window, NoticeKind::Information)),
      intonation_({
          .PageSound = [&phrases] { return phrases.Sound(); },
          .QueryPosition = window_ports::QueryPosition(window),
          .PhraseHeardAt = [&phrases](std::optional<double> seconds) { return phrases.PhraseHeardAt(seconds); },
          .RunAside =
              [this](std::function<IntonationPicture()> work, std::function<void(IntonationPicture)> done) {
                // The continuation is dropped when the window's wiring goes first.
                QtConcurrent::run(std::move(work)).then(this, std::move(done));
              },
          .LogFigure = std::move(logFigure),
          .ShowPanel = [this](const std::optional<IntonationPicture>& picture) { Show(picture); },
          .RunTimer = window_ports::RunTimer(playback_),
      }) {
  panel_->hide();
  playback_.setSingleShot(true);
  QObject::connect(&playback_, &QTimer::timeout, this, [this] { intonation_.PlaybackOver(); });
  listen.Listen().SetTakeStarts([this](const LessonPage& page) { intonation_.TakeStarts(page); });
  listen.SetTakeWritten([this](const LessonPage& page, const QDateTime& made, const QString& path,
                               const QByteArray& wav, std::chrono::milliseconds length) {
    intonation_.TakeKept(page, made, path, wav, static_cast<int>(length.count()));
  });
  qApp->installEventFilter(this);
}

void MainWindowIntonation::CommandRuns() {
  // A page turned or a mode changed: the panel was of the page before.
  intonation_.Dismiss();
}

bool MainWindowIntonation::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress) intonation_.Dismiss();
  return false;
}

void MainWindowIntonation::Show(const std::optional<IntonationPicture>& picture) {
  // A take without voice gets words rather than a chart, on the notice line.
  tell_(picture && !picture->figure ? IntonationPanel::kNoVoice : QString());
  if (!picture || !picture->figure) {
    panel_->hide();
    return;
  }
  panel_->SetPicture(*picture);
  // The lower third of the movie area.
  const QRect area = window_.Movie().rect();
  const int height = area.height() / 3;
  panel_->setGeometry(area.left(), area.bottom() + 1 - height, area.width(), height);
  panel_->raise();
  panel_->show();
}

}  // namespace orvanta
