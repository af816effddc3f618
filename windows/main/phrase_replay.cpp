/*
 * Runs the replay keys as a small state machine. From rest, a key pauses the movie and asks for
 * its position (Asking); the answer picks a phrase, and Play cuts it from the page's sound, slows
 * it if asked and starts it (Replaying or Looping). The timer then ends the replay or starts the
 * next round. Line and timer are shared with short notices, so state_ tells what the timer's end
 * means. asked_ numbers the questions, so that late answers are ignored.
 */
#include "windows/main/phrase_replay.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "platform/voice/time_stretch.h"
#include "platform/voice/wav_pcm.h"
#include "services/lesson_tree/lesson_settings.h"

namespace orvanta {
namespace {

// Copies the samples into the WAV, so the result does not depend on the vector afterwards.
QByteArray WavOf(const std::vector<std::int16_t>& samples) {
  return WavFile({.sampleRate = kPageSoundRate,
                  .channels = 1,
                  .samples = QByteArray(reinterpret_cast<const char*>(samples.data()),
                                        static_cast<qsizetype>(samples.size() * sizeof(std::int16_t)))});
}

}  // namespace

QString PhraseLine(int phrase, double speed, bool loop) {
  QString line = QStringLiteral("第 %1 句 · %2×").arg(phrase + 1).arg(speed);
  if (loop) line += QStringLiteral(" · 跟读循环");
  return line;
}

int PhraseAt(const std::vector<Phrase>& phrases, double seconds) {
  const auto after = std::upper_bound(phrases.begin(), phrases.end(), seconds,
                                      [](double at, const Phrase& phrase) { return at < phrase.start; });
  return std::max(0, static_cast<int>(std::distance(phrases.begin(), after)) - 1);
}

std::optional<int> PhraseHeard(const std::vector<Phrase>& phrases, std::optional<double> seconds) {
  if (phrases.empty() || !seconds || *seconds < phrases.front().start) return std::nullopt;
  return PhraseAt(phrases, *seconds);
}

PhraseReplay::PhraseReplay(PhraseReplayPorts ports)
    : ports_(std::move(ports)), slowSpeed_(ReadSlowSpeed(ports_.settings)) {
  if (!ports_.QueryPosition || !ports_.ShowLine || !ports_.RunTimer)
    throw std::invalid_argument("PhraseReplay: every port must be given");
}

// Stop ends a replay, loop or open question but leaves a notice standing, so that is cleared here.
// With page_ null nothing is readable until SoundRead.
void PhraseReplay::PageChanged(bool phrasePage) {
  Stop();
  if (state_ == State::Notice) {
    ports_.RunTimer(-1);
    ports_.ShowLine({});
  }
  state_ = State::Idle;
  phrasePage_ = phrasePage;
  page_ = nullptr;
}

// The prepared sound goes too: phrase 0 of the new page would otherwise match phrase 0 of the old
// one and play its sound.
void PhraseReplay::SoundRead(std::shared_ptr<const PagePhrases> page) {
  page_ = std::move(page);
  prepared_ = {};
  playedAt_.reset();
}

// True means the key belongs to this page, even when it changed nothing, such as a replay asked
// for while the sound is still being read.
bool PhraseReplay::Press(PhraseKey key) {
  if (!phrasePage_) return false;
  switch (key) {
    case PhraseKey::Replay:
    case PhraseKey::ReplaySlow:
      Replay(key == PhraseKey::ReplaySlow);
      break;
    case PhraseKey::Loop:
    case PhraseKey::LoopSlow:
      Loop(key == PhraseKey::LoopSlow);
      break;
    case PhraseKey::Slower:
      ChangeSlowSpeed(-1);
      break;
    case PhraseKey::Faster:
      ChangeSlowSpeed(+1);
      break;
  }
  return true;
}

// Raising asked_ voids any answer still on its way. phrase_ and playedAt_ stay, so PhraseHeardAt
// can still name the phrase after a loop was stopped.
bool PhraseReplay::Stop() {
  ++asked_;
  if (state_ == State::Asking) state_ = State::Idle;
  if (state_ != State::Replaying && state_ != State::Looping) return false;
  state_ = State::Idle;
  ports_.playback.Stop();
  ports_.RunTimer(-1);
  ports_.ShowLine({});
  return true;
}

std::optional<int> PhraseReplay::PhraseHeardAt(std::optional<double> seconds) const {
  if (!Readable()) return std::nullopt;
  if (state_ == State::Replaying || state_ == State::Looping) return phrase_;
  // The paused movie's position is read again each time, within the
  // output's latency of what it was.
  constexpr double kSamePlace = 0.05;  // s
  // Say S was pressed at 12.40 s and again to go back from phrase 5 to 4. A position of 12.42 s
  // still gives 4; 12.50 s is looked up afresh.
  if (playedAt_ && seconds && std::abs(*seconds - *playedAt_) < kSamePlace) return phrase_;
  return PhraseHeard(page_->phrases, seconds);
}

void PhraseReplay::TimerRanOut() {
  switch (state_) {
    case State::Looping:
      // The phrase and its silence are over: again.
      Play(phrase_, slow_, true);
      return;
    case State::Replaying:
    case State::Notice:
      state_ = State::Idle;
      ports_.ShowLine({});
      return;
    case State::Idle:
    case State::Asking:
      return;
  }
}

void PhraseReplay::Replay(bool slow) {
  if (state_ == State::Asking) return;
  if (state_ == State::Replaying || state_ == State::Looping) {
    // Again while one plays: one phrase further back.
    Play(std::max(0, phrase_ - 1), slow, false);
    return;
  }
  Ask(slow, false);
}

void PhraseReplay::Loop(bool slow) {
  if (state_ == State::Looping) {
    Stop();
    return;
  }
  if (state_ == State::Asking) return;
  if (state_ == State::Replaying) {
    Play(phrase_, slow, true);
    return;
  }
  Ask(slow, true);
}

// Slower moves toward the start of kSlowSpeeds. A speed that is not in the list is found at its
// end, so either key then lands on the last entry.
void PhraseReplay::ChangeSlowSpeed(int step) {
  const auto at = std::find(std::begin(kSlowSpeeds), std::end(kSlowSpeeds), slowSpeed_);
  const auto index =
      std::clamp<std::ptrdiff_t>(std::distance(std::begin(kSlowSpeeds), at) + step, 0, std::ssize(kSlowSpeeds) - 1);
  // At either end of the steps the speed stays, and the settings file is left alone.
  if (kSlowSpeeds[index] != slowSpeed_) {
    slowSpeed_ = kSlowSpeeds[index];
    WriteSlowSpeed(ports_.settings, slowSpeed_);
  }
  // A slowed loop takes the new speed from its next round.
  if (state_ == State::Looping && slow_) {
    ports_.ShowLine(PhraseLine(phrase_, slowSpeed_, true));
    return;
  }
  // A notice here would replace the playing state and its timer, and Stop would no longer end the
  // sound.
  if (state_ == State::Replaying || state_ == State::Looping) return;
  ShowNotice(QStringLiteral("慢速 %1×").arg(slowSpeed_));
}

void PhraseReplay::Ask(bool slow, bool loop) {
  if (!Readable()) {
    // Still reading, or nothing to replay: the movie plays on.
    if (page_) ShowNotice(QString::fromUtf8(kCannotReplayMessage));
    return;
  }
  // Paused before the question, so the movie does not run on while the answer is awaited.
  ports_.movie.SetPaused(true);
  state_ = State::Asking;
  const int question = ++asked_;
  ports_.QueryPosition([this, question, slow, loop](std::optional<double> seconds) {
    // Dropped if a later question or Stop came between, or if the page's sound is gone.
    if (question != asked_ || state_ != State::Asking || !Readable()) return;
    state_ = State::Idle;
    playedAt_ = seconds;
    // A movie that cannot tell: the phrase heard last on a movie paused at
    // its start is the first.
    Play(PhraseAt(page_->phrases, seconds.value_or(0)), slow, loop);
  });
}

// Needs a readable page and a phrase within its list, since the index is not checked here.
void PhraseReplay::Play(int phrase, bool slow, bool loop) {
  const double speed = slow ? slowSpeed_ : 1.0;
  const Phrase& at = page_->phrases[static_cast<std::size_t>(phrase)];
  const std::vector<std::int16_t>& track = page_->sound.samples;
  const auto sampleAt = [&track](double seconds) {
    return std::clamp<std::size_t>(static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * kPageSoundRate)), 0,
                                   track.size());
  };
  const std::size_t from = sampleAt(at.start);
  // Never before `from`, or the unsigned length below would wrap round.
  const std::size_t to = std::max(from, sampleAt(at.end));
  // A loop's next round plays what its last did, unless the speed changed.
  if (prepared_.phrase != phrase || prepared_.speed != speed || prepared_.loop != loop) {
    // Stretched before the silence is added, so the pause matches the slowed phrase: 2 s at half
    // speed become about 4 s, and a loop's round about 8 s.
    std::vector<std::int16_t> samples = TimeStretch(std::span(track).subspan(from, to - from), kPageSoundRate, speed);
    // The loop's silence, as long as the phrase, to say it in.
    if (loop) samples.resize(samples.size() * 2, 0);
    prepared_ = {.phrase = phrase, .speed = speed, .loop = loop, .wav = WavOf(samples), .ms = 0};
    // Counts the silence as well, and rounds up so that the timer does not cut off the last part
    // of a millisecond.
    prepared_.ms = static_cast<int>(std::ceil(samples.size() * 1000.0 / kPageSoundRate));
  }
  // Loop rounds and steps back come here without passing through Ask, so the pause is made again.
  ports_.movie.SetPaused(true);
  if (!ports_.playback.PlayWav(prepared_.wav)) {
    state_ = State::Idle;
    playedAt_.reset();  // nothing was played from there
    ShowNotice(QStringLiteral("无法重播：没有可用的声音输出。"));
    return;
  }
  state_ = loop ? State::Looping : State::Replaying;
  phrase_ = phrase;
  slow_ = slow;
  ports_.ShowLine(PhraseLine(phrase, speed, loop));
  ports_.RunTimer(prepared_.ms);
}

void PhraseReplay::ShowNotice(const QString& text) {
  state_ = State::Notice;
  ports_.ShowLine(text);
  ports_.RunTimer(kNoticeMs);
}

bool PhraseReplay::Readable() const {
  return page_ && page_->sound.status == PageSound::Status::Read && !page_->phrases.empty();
}

}  // namespace orvanta
