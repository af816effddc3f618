/*
 * Builds ListenAndRepeat out of real parts: input, playback, take files, a timer and the window's
 * voice meter. Control enters through the meter's click, the timer and PageShown, and comes back
 * through the lambdas given to listen_. When a take is finished, KeepTake writes it and then tells
 * the two optional listeners.
 */
#include "windows/main/main_window_listen.h"

#include <QDateTime>

#include "platform/movie/movie_view.h"
#include "platform/voice/wav_pcm.h"
#include "services/lesson_tree/user_data_folder.h"
#include "windows/main/lesson_player.h"
#include "windows/main/main_window.h"
#include "windows/main/voice_meter.h"
#include "windows/main/window_ports.h"

namespace orvanta {
namespace {

// Counts frames of 16-bit samples, two bytes for each channel: 88200 bytes of mono at 22050 Hz are
// 44100 frames, so 2000 ms. A WAV that cannot be read, or has no rate or channels, gives zero.
std::chrono::milliseconds LengthOf(const QByteArray& wav) {
  const std::optional<WavPcm> pcm = ReadWav(wav);
  if (!pcm || pcm->sampleRate <= 0 || pcm->channels <= 0) return {};
  const qint64 frames = pcm->samples.size() / (2 * pcm->channels);
  return std::chrono::milliseconds(frames * 1000 / pcm->sampleRate);
}

}  // namespace

// listen_ is declared last, so the input, playback and store it refers to are built before it and
// destroyed after it.
MainWindowListen::MainWindowListen(LessonPlayer& player, MainWindow& window)
    : takes_(UserDataFolder()),
      listen_({
          .input = input_,
          .playback = playback_,
          .movie = window.Movie(),
          .KeepTake =
              [this](const LessonPage& page, const QByteArray& wav) {
                // One time serves the file and both listeners, so they agree on when the take was
                // made.
                const QDateTime made = QDateTime::currentDateTime();
                const QString path = takes_.Keep(page, wav, made);
                // An empty path means nothing was kept: neither listener hears of the take, and
                // listen_ gets the empty path.
                if (path.isEmpty()) return path;
                if (takeKept_) takeKept_(page, made, LengthOf(wav));
                if (takeWritten_) takeWritten_(page, made, path, wav, LengthOf(wav));
                return path;
              },
          .NewestTake = [this](const LessonPage& page) { return takes_.Newest(page); },
          .Tell = window_ports::Tell(window, NoticeKind::Warning, NoticeLine::kReadingTime),
          .ShowRecording = [&window](bool on) { window.Voice().SetRecording(on); },
          .ShowLevel = [&window](double level) { window.Voice().SetLevel(level); },
          .RunTakeLimit =
              [this](bool run) {
                if (run)
                  limit_.start();
                else
                  limit_.stop();
              },
      }) {
  limit_.setSingleShot(true);
  limit_.setInterval(ListenAndRepeat::kTakeLimitMs);
  QObject::connect(&limit_, &QTimer::timeout, [this] { listen_.TakeLimitReached(); });
  QObject::connect(&window.Voice(), &VoiceMeter::clicked, [this, &player] {
    if (player.IsEnabled()) listen_.Record();
  });
}

void MainWindowListen::PageShown(const std::optional<LessonPage>& page) {
  // Takes are of the lesson-text and word pages only.
  listen_.PageShown(page && page->mode != LessonMode::FullText ? page : std::nullopt);
}

}  // namespace orvanta
