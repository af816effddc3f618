#pragma once
// Hearing a phrase of the page again, without a display: on a lesson-text,
// word or full-text page the learner replays the phrase just heard (slowed
// with its pitch kept, if asked), goes back phrase by phrase, and loops a
// phrase with a silence after it to say it in. The movie pauses and stays
// paused afterwards; nothing here stops the lesson.
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/media/page_phrases_reader.h"
#include "platform/movie/movie_playback.h"
#include "platform/voice/take_playback.h"
#include "services/settings.h"
#include "windows/keys/phrase_key.h"

namespace orvanta {

struct PhraseReplayPorts {
  TakePlayback& playback;
  MoviePlayback& movie;
  Settings& settings;  // keeps the slow speed
  // Asks the movie where it is as heard: the seconds on its timeline, its
  // loop taken into account; none when it cannot tell. Answers later.
  std::function<void(std::function<void(std::optional<double> seconds)>)> QueryPosition;
  // The line over the movie; empty hides it.
  std::function<void(const QString& text)> ShowLine;
  // Starts a one-shot timer of `ms` (a negative value stops it); when it
  // runs out, the host calls TimerRanOut().
  std::function<void(int ms)> RunTimer;
};

// "第 3 句 · 0.75× · 跟读循环": the phrase (from 0), the speed, and whether it loops.
QString PhraseLine(int phrase, double speed, bool loop);

// The phrase heard last at `seconds` on the timeline: the last one started
// by then, the first before any has.
int PhraseAt(const std::vector<Phrase>& phrases, double seconds);

// The phrase the learner has heard with the movie heard at `seconds`: the
// last one started by then; none before the first starts or where the movie
// cannot tell.
std::optional<int> PhraseHeard(const std::vector<Phrase>& phrases, std::optional<double> seconds);

class PhraseReplay {
 public:
  // How long the cannot-replay line stays, and a speed change's.
  static constexpr int kNoticeMs = 3000;

  // Throws std::invalid_argument when one of the functions is missing.
  explicit PhraseReplay(PhraseReplayPorts ports);

  // The page on show changed: whether it is one whose phrases can be
  // replayed. What plays stops; the sound is unknown until SoundRead.
  void PageChanged(bool phrasePage);
  // The sound of the page on show, read.
  void SoundRead(std::shared_ptr<const PagePhrases> page);

  // False off a phrase page, where the key means nothing here.
  bool Press(PhraseKey key);
  // Space, Esc, a take: a replay or loop ends. True when one did.
  bool Stop();
  void TimerRanOut();

  bool Looping() const { return state_ == State::Looping; }
  // The phrase (from 0) a take repeats, with the movie heard at `seconds`:
  // the one a replay or loop plays, or played last while the movie has not
  // moved since (a take's key ends the loop it repeats; S again may have
  // gone back from where the movie stands); else PhraseHeard.
  std::optional<int> PhraseHeardAt(std::optional<double> seconds) const;
  // The page's sound with its phrases, or nullptr while it is not read or
  // when it cannot be replayed.
  std::shared_ptr<const PagePhrases> Sound() const { return Readable() ? page_ : nullptr; }
  double SlowSpeed() const { return slowSpeed_; }

 private:
  enum class State { Idle, Asking, Replaying, Looping, Notice };

  void Replay(bool slow);
  void Loop(bool slow);
  void ChangeSlowSpeed(int step);
  // Asks where the movie is, then plays the phrase heard there.
  void Ask(bool slow, bool loop);
  void Play(int phrase, bool slow, bool loop);
  void ShowNotice(const QString& text);
  bool Readable() const;

  PhraseReplayPorts ports_;
  double slowSpeed_;
  bool phrasePage_ = false;
  std::shared_ptr<const PagePhrases> page_;
  State state_ = State::Idle;
  int phrase_ = 0;  // the phrase played last on the page on show
  bool slow_ = false;
  int asked_ = 0;  // questions asked; an answer to an older one is not used
  // Where the movie stood, paused, when phrase_ was asked for; none before
  // anything played on the page on show.
  std::optional<double> playedAt_;
  // The sound Play() handed over last, of the page on show: a loop plays it
  // round after round.
  struct Prepared {
    int phrase = -1;
    double speed = 0;
    bool loop = false;
    QByteArray wav;
    int ms = 0;  // its length
  } prepared_;
};

}  // namespace orvanta
