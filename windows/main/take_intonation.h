#pragma once
// The intonation of a take beside the phrase the learner repeated, without a
// display: the phrase is the one heard when the take starts (or the one
// replayed or looped just before); once the take is kept, both are tracked and compared
// off the GUI thread, the record is written beside the take and the figure
// logged, and right after the take's playback the comparison is shown. A
// take with no phrase heard before it, or on a page whose sound cannot be
// replayed, is not compared.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/media/page_phrases_reader.h"
#include "services/lesson_tree/lesson_page.h"

namespace orvanta {

// What the panel shows: both contours along their alignment, in semitones
// from each one's median, and the figure; no figure when either had no
// voiced frame (the contours are then empty).
struct IntonationPicture {
  std::vector<double> speaker;
  std::vector<double> learner;
  std::optional<double> figure;
};

// The phrase a take repeats.
struct RepeatedPhrase {
  LessonPage page;
  std::shared_ptr<const PagePhrases> sound;  // read, with phrases
  int phrase = 0;                            // from 0
};

// Tracks the phrase's slice of the page's sound and the take (a 16-bit PCM
// WAV file), compares them and writes the record beside the take at
// `takePath`. On any thread; a take that is no WAV file is taken as silence.
IntonationPicture CompareTake(const RepeatedPhrase& phrase, const QString& takePath, const QByteArray& takeWav);

struct TakeIntonationPorts {
  // The sound of the page on show with its phrases, or nullptr when it is
  // not read (yet) or cannot be replayed.
  std::function<std::shared_ptr<const PagePhrases>()> PageSound;
  // Asks the movie where it is as heard (see PhraseReplayPorts).
  std::function<void(std::function<void(std::optional<double> seconds)>)> QueryPosition;
  // The phrase (from 0) a take repeats with the movie heard at `seconds`,
  // or none (see PhraseReplay::PhraseHeardAt).
  std::function<std::optional<int>(std::optional<double> seconds)> PhraseHeardAt;
  // Runs `work` off the GUI thread, then `done` with its result on it.
  std::function<void(std::function<IntonationPicture()> work, std::function<void(IntonationPicture)> done)> RunAside;
  // The figure of the take made at `made` on `page`, for the study records.
  std::function<void(const LessonPage& page, const QDateTime& made, double semitones)> LogFigure;
  // Shows the panel; none hides it.
  std::function<void(const std::optional<IntonationPicture>& picture)> ShowPanel;
  // Starts a one-shot timer of `ms` (a negative value stops it) that ends
  // with the take's playback; the host then calls PlaybackOver().
  std::function<void(int ms)> RunTimer;
};

class TakeIntonation {
 public:
  // Throws std::invalid_argument when one of the functions is missing.
  explicit TakeIntonation(TakeIntonationPorts ports);

  // A take starts on `page`.
  void TakeStarts(const LessonPage& page);
  // The take was written at `takePath` and plays back now, for `playbackMs`.
  void TakeKept(const LessonPage& page, const QDateTime& made, const QString& takePath, const QByteArray& wav,
                int playbackMs);
  void PlaybackOver();
  // A key or a click: the panel goes. A page turn: nothing more is shown of
  // the takes before it (their records are still written).
  void Dismiss();

 private:
  void ShowWhenBoth();

  TakeIntonationPorts ports_;
  std::optional<RepeatedPhrase> repeated_;  // of the take that runs
  int takes_ = 0;                           // takes started; an older one's answer is not used
  int shown_ = 0;                           // the take whose comparison may still be shown
  bool playbackOver_ = false;
  std::optional<IntonationPicture> picture_;
};

}  // namespace orvanta
