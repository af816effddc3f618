/*
 * Compares the melody of a learner's take with the phrase it repeats. TakeStarts notes which
 * phrase was heard, TakeKept hands that phrase and the recording to CompareTake through RunAside,
 * and the picture comes back to a callback. The panel waits for both the picture and the end of
 * playback, in whichever order they come. takes_ numbers the takes and shown_ holds the one the
 * panel is for, 0 for none, so late answers find out that they are stale.
 */
#include "windows/main/take_intonation.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <stdexcept>
#include <utility>

#include "platform/voice/wav_pcm.h"
#include "services/pitch/contour_comparison.h"
#include "services/pitch/pitch_record.h"
#include "services/pitch/pitch_tracker.h"
#include "windows/main/phrase_replay.h"

namespace orvanta {
namespace {

// Cuts the phrase at kMostComparedSeconds after its start: were that 10, a phrase from 4 to 16 s
// would be tracked up to 14 s. The end never falls before the start.
pitch::PitchContour ContourOfPhrase(const RepeatedPhrase& repeated) {
  const std::vector<std::int16_t>& track = repeated.sound->sound.samples;
  const Phrase& at = repeated.sound->phrases[static_cast<std::size_t>(repeated.phrase)];
  const auto sampleAt = [&track](double seconds) {
    return std::min(track.size(), static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * kPageSoundRate)));
  };
  const std::size_t from = sampleAt(at.start);
  const std::size_t to = std::clamp(sampleAt(at.end), from, sampleAt(at.start + pitch::kMostComparedSeconds));
  return pitch::TrackPitch(std::span(track).subspan(from, to - from), kPageSoundRate);
}

// Reads the samples as 16-bit mono; an unreadable take or one with more channels gives an empty
// contour.
pitch::PitchContour ContourOfTake(const QByteArray& wav) {
  const std::optional<WavPcm> pcm = ReadWav(wav);
  if (!pcm || pcm->channels != 1) return {};
  const std::span samples(reinterpret_cast<const std::int16_t*>(pcm->samples.constData()),
                          static_cast<std::size_t>(pcm->samples.size()) / sizeof(std::int16_t));
  const auto most = static_cast<std::size_t>(pitch::kMostComparedSeconds * pcm->sampleRate);
  return pitch::TrackPitch(samples.first(std::min(samples.size(), most)), pcm->sampleRate);
}

}  // namespace

IntonationPicture CompareTake(const RepeatedPhrase& phrase, const QString& takePath, const QByteArray& takeWav) {
  const pitch::PitchContour speaker = ContourOfPhrase(phrase);
  const pitch::PitchContour learner = ContourOfTake(takeWav);
  const pitch::ContourComparison comparison = pitch::CompareContours(speaker, learner);
  pitch::WritePitchRecordBeside(takePath,
                                pitch::MakePitchRecord(phrase.page, phrase.phrase + 1, speaker, learner, comparison));
  IntonationPicture picture;
  picture.figure = comparison.figure;
  // The path pairs positions in the two contours, so both lists come out equally long: pairs
  // (0,0), (1,0), (2,1) repeat the learner's first value.
  for (const auto& [s, l] : comparison.path) {
    picture.speaker.push_back(comparison.speaker.semitones[s]);
    picture.learner.push_back(comparison.learner.semitones[l]);
  }
  return picture;
}

TakeIntonation::TakeIntonation(TakeIntonationPorts ports) : ports_(std::move(ports)) {
  if (!ports_.PageSound || !ports_.QueryPosition || !ports_.PhraseHeardAt || !ports_.RunAside || !ports_.LogFigure ||
      !ports_.ShowPanel || !ports_.RunTimer)
    throw std::invalid_argument("TakeIntonation: every port must be given");
}

void TakeIntonation::TakeStarts(const LessonPage& page) {
  Dismiss();
  const int take = ++takes_;
  repeated_.reset();
  std::shared_ptr<const PagePhrases> sound = ports_.PageSound();
  if (!sound || sound->sound.status != PageSound::Status::Read || sound->phrases.empty()) return;
  ports_.QueryPosition([this, take, page, sound](std::optional<double> seconds) {
    // The position may arrive after another take has begun; it must not name the phrase for that
    // one.
    if (take != takes_) return;
    const std::optional<int> phrase = ports_.PhraseHeardAt(seconds);
    // The phrase comes from the port while `sound` was taken at the start, so the index is checked
    // before ContourOfPhrase relies on it.
    if (phrase && *phrase >= 0 && *phrase < static_cast<int>(sound->phrases.size()))
      repeated_ = RepeatedPhrase{page, sound, *phrase};
  });
}

void TakeIntonation::TakeKept(const LessonPage& page, const QDateTime& made, const QString& takePath,
                              const QByteArray& wav, int playbackMs) {
  // Emptied as it is taken, so one noted phrase serves one take.
  std::optional<RepeatedPhrase> repeated = std::exchange(repeated_, std::nullopt);
  if (!repeated || repeated->page != page) return;
  // A take whose page has gone is compared and kept all the same, but not
  // shown over the page that took its place.
  const bool onShow = ports_.PageSound() == repeated->sound;
  const int take = onShow ? takes_ : 0;
  if (onShow) {
    shown_ = take;
    playbackOver_ = false;
    picture_.reset();
    ports_.RunTimer(playbackMs);
  }
  // The work holds its own copies and nothing of this object. `repeated` is moved into it, so the
  // second lambda does without it.
  ports_.RunAside([repeated = std::move(*repeated), takePath, wav] { return CompareTake(repeated, takePath, wav); },
                  [this, take, page, made](IntonationPicture picture) {
                    // Logged even when the panel was dismissed or the page has gone; only the
                    // display depends on shown_.
                    if (picture.figure) ports_.LogFigure(page, made, *picture.figure);
                    if (take == 0 || take != shown_) return;
                    picture_ = std::move(picture);
                    ShowWhenBoth();
                  });
}

void TakeIntonation::PlaybackOver() {
  playbackOver_ = true;
  ShowWhenBoth();
}

// Also works before the panel appears: with shown_ at 0, a picture that arrives later is
// discarded.
void TakeIntonation::Dismiss() {
  if (shown_ == 0) return;
  shown_ = 0;
  picture_.reset();
  ports_.RunTimer(-1);
  ports_.ShowPanel(std::nullopt);
}

void TakeIntonation::ShowWhenBoth() {
  if (shown_ != 0 && playbackOver_ && picture_) ports_.ShowPanel(picture_);
}

}  // namespace orvanta
