#pragma once
// Listen and repeat, without a display: on a lesson page the learner records
// a take of their own voice (the movie paused meanwhile), hears it at once,
// and can hear the page's newest take again later. Nothing here stops the
// lesson: every failure is told and the movie plays on.
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

#include "platform/movie/movie_playback.h"
#include "platform/voice/take_playback.h"
#include "platform/voice/voice_input.h"
#include "services/lesson_tree/lesson_page.h"

namespace orvanta {

struct ListenAndRepeatPorts {
  VoiceInput& input;
  TakePlayback& playback;
  MoviePlayback& movie;  // paused while a take is recorded and played back
  // TakeStore's Keep and Newest: the path, empty when there is none.
  std::function<QString(const LessonPage&, const QByteArray& wav)> KeepTake;
  std::function<QString(const LessonPage&)> NewestTake;
  // A message to the learner that does not hold up the lesson.
  std::function<void(const QString& text)> Tell;
  std::function<void(bool recording)> ShowRecording;
  std::function<void(double level)> ShowLevel;
  // Starts (true) or stops the time limit of a take; when it runs out, the
  // host calls TakeLimitReached().
  std::function<void(bool run)> RunTakeLimit;
};

class ListenAndRepeat {
 public:
  static constexpr int kTakeLimitMs = 30000;

  // Throws std::invalid_argument when one of the functions is missing.
  explicit ListenAndRepeat(ListenAndRepeatPorts ports);

  // Key V: starts a take on a lesson page, or ends the take that runs and
  // plays it back. False off a lesson page, where it does nothing.
  bool Record();
  // Key Shift+V: plays the page's newest take again. False off a lesson page.
  bool PlayAgain();
  void TakeLimitReached();

  // After every command, the lesson-text or word page it left on show (none
  // in the other modes): once the learner has recorded in this run, the
  // input is kept open on lesson pages (only), so a take starts at once; a
  // take running when its page goes is dropped. A take already ended by V or
  // the limit is kept all the same once its last samples come, though not
  // played back on the page that took its place.
  void PageShown(const std::optional<LessonPage>& page);

  bool Recording() const { return recording_; }
  // Told of every take that starts, with its page.
  void SetTakeStarts(std::function<void(const LessonPage&)> starts) { takeStarts_ = std::move(starts); }

 private:
  void EndTake();
  void TakeArrived(const QByteArray& samples);
  // Keeps the take, and plays it back when asked: what went wrong, empty
  // when nothing did.
  QString KeepAndPlay(const QByteArray& samples, bool playBack);
  void Fail(VoiceFault fault);
  // The take is over, kept or not; `problem`, when there is one, is told.
  void TakeOver(const QString& problem);
  void StopRecording();
  void FollowPageShown();

  ListenAndRepeatPorts ports_;
  bool recording_ = false;
  bool ending_ = false;    // a take has ended and its last samples are on their way
  bool pageLeft_ = false;  // the page of the ending take is no longer shown
  bool moviePausedBefore_ = false;
  // The microphone is opened only for a learner who records: never before
  // the first V of the run.
  bool inputWanted_ = false;
  std::optional<LessonPage> shown_;
  LessonPage page_;  // of the take
  std::function<void(const LessonPage&)> takeStarts_;
};

}  // namespace orvanta
