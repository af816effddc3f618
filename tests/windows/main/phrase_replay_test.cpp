// Hearing a phrase of the page again: the phrase just heard, going back, the
// slow speed and its setting, the shadowing loop and its ends, and a page
// whose sound cannot be replayed.
#include "windows/main/phrase_replay.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>
#include <numbers>

#include "platform/voice/wav_pcm.h"
#include "tests/support/fake_settings.h"

namespace orvanta {
namespace {

// Plays nothing: keeps what it was handed.
struct FakePlayback final : TakePlayback {
  QStringList* log = nullptr;
  // The samples handed over last; empty after Stop.
  std::vector<std::int16_t> playing;
  bool Play(const QString&) override { return false; }
  bool PlayWav(const QByteArray& wav) override {
    const std::optional<WavPcm> pcm = ReadWav(wav);
    // Refuses sound that is not mono at the page rate, since Seconds and PitchOf rely on both.
    if (!pcm || pcm->sampleRate != kPageSoundRate || pcm->channels != 1) return false;
    const auto* first = reinterpret_cast<const std::int16_t*>(pcm->samples.constData());
    // Two bytes make one sample. The samples are copied because pcm is gone when this call
    // returns.
    playing.assign(first, first + pcm->samples.size() / 2);
    *log << QString("play %1 ms").arg(std::lround(Seconds() * 1000));
    return true;
  }
  // Logs even when nothing plays, so a "stop" in the log stands for a call, not for sound that was
  // cut off.
  void Stop() override {
    playing.clear();
    *log << "stop";
  }
  double Seconds() const { return static_cast<double>(playing.size()) / kPageSoundRate; }
};

// Logs nothing, so the tests' step lists hold playback and position questions, and the pause is
// checked through the flag.
struct FakeMovie final : MoviePlayback {
  bool paused = false;
  bool IsLoading() const override { return false; }
  bool IsPaused() const override { return paused; }
  void SetPaused(bool p) override { paused = p; }
  void Restart() override {}
};

// Three tones of their own pitch where the phrases are, silence between.
constexpr Phrase kPhrases[] = {{0.2, 0.7}, {1.0, 1.5}, {2.0, 2.6}};
// In Hz, 110 apart, so the tolerances below (5 Hz, or 2 percent, which is 8.8 Hz at 440) cannot
// take one phrase for another.
constexpr double kPitches[] = {330, 440, 550};

std::shared_ptr<const PagePhrases> ThreeTones() {
  auto page = std::make_shared<PagePhrases>();
  page->sound.status = PageSound::Status::Read;
  // Three seconds of silence, long enough for the last phrase, which ends at 2.6 s.
  page->sound.samples.assign(3 * kPageSoundRate, 0);
  for (int p = 0; p < 3; ++p) {
    for (auto i = static_cast<std::size_t>(kPhrases[p].start * kPageSoundRate);
         i < static_cast<std::size_t>(kPhrases[p].end * kPageSoundRate); ++i)
      page->sound.samples[i] = static_cast<std::int16_t>(
          8000 * std::sin(2 * std::numbers::pi * kPitches[p] * static_cast<double>(i) / kPageSoundRate));
    page->phrases.push_back(kPhrases[p]);
  }
  return page;
}

// The pitch of a tone, by its zero crossings.
double PitchOf(const std::vector<std::int16_t>& samples) {
  int crossings = 0;
  std::size_t first = 0, last = 0;
  for (std::size_t i = 1; i < samples.size(); ++i)
    if (samples[i - 1] < 0 && samples[i] >= 0) {
      if (crossings++ == 0) first = i;
      last = i;
    }
  // A run of n upward crossings spans n - 1 periods: three crossings with 200 samples from first
  // to last are two periods of 100 samples. Fewer than two crossings, as in silence, give 0 and
  // avoid dividing by zero.
  return crossings < 2 ? 0 : (crossings - 1) * static_cast<double>(kPageSoundRate) / static_cast<double>(last - first);
}

class PhraseReplayTest : public ::testing::Test {
 protected:
  PhraseReplayTest() { playback.log = &log; }

  // Returns a replay that is on a phrase page with its sound read, ready for keys. The settings
  // belong to the fixture, so a second call sees what the first replay wrote.
  std::unique_ptr<PhraseReplay> Make() {
    auto replay = std::make_unique<PhraseReplay>(PhraseReplayPorts{
        .playback = playback,
        .movie = movie,
        .settings = settings,
        .QueryPosition =
            [this](std::function<void(std::optional<double>)> answer) {
              // The question is only stored; the test answers it later through At, so it can let
              // other events happen in between.
              log << "where";
              this->answer = std::move(answer);
            },
        .ShowLine = [this](const QString& text) { line = text; },
        .RunTimer = [this](int ms) { timer = ms; },
    });
    replay->PageChanged(true);
    replay->SoundRead(ThreeTones());
    return replay;
  }

  // The movie tells where it is.
  void At(double seconds) {
    ASSERT_TRUE(answer);
    // The stored question is emptied before it is called, so it is answered once, and a new one
    // asked during the call is not wiped out.
    std::exchange(answer, nullptr)(seconds);
  }

  FakePlayback playback;
  FakeMovie movie;
  FakeSettings settings;
  QStringList log;
  std::function<void(std::optional<double>)> answer;
  QString line;
  // The last time handed to RunTimer in milliseconds; -1 means that no timer runs.
  int timer = -1;
};

TEST_F(PhraseReplayTest, SPausesAndReplaysThePhraseJustHeardAndTheMovieStaysPaused) {
  auto replay = Make();
  EXPECT_TRUE(replay->Press(PhraseKey::Replay));
  // The pause comes with the key, before the position is known, so the movie does not run on while
  // the answer is awaited.
  EXPECT_TRUE(movie.paused);
  At(1.8);  // in the pause after the second phrase
  EXPECT_EQ(log, QStringList({"where", "play 500 ms"}));
  EXPECT_NEAR(PitchOf(playback.playing), 440, 5);
  EXPECT_EQ(line, "第 2 句 · 1×");
  // The timer runs as long as the sound, and its timeout is what ends the replay.
  EXPECT_EQ(timer, 500);
  replay->TimerRanOut();
  EXPECT_EQ(line, "");
  EXPECT_TRUE(movie.paused) << "Space plays on, as after a take";
}

TEST_F(PhraseReplayTest, SAgainDuringAReplayGoesOnePhraseFurtherBack) {
  auto replay = Make();
  replay->Press(PhraseKey::Replay);
  // Past the end of the third phrase at 2.6 s, so that one is the phrase just heard.
  At(2.7);
  EXPECT_EQ(line, "第 3 句 · 1×");
  replay->Press(PhraseKey::Replay);
  EXPECT_EQ(line, "第 2 句 · 1×");
  EXPECT_NEAR(PitchOf(playback.playing), 440, 5);
  replay->Press(PhraseKey::Replay);
  // From the second phrase one press reaches the first, and this further one plays the first
  // again.
  replay->Press(PhraseKey::Replay);
  EXPECT_EQ(line, "第 1 句 · 1×") << "the first phrase is as far back as it goes";
  EXPECT_EQ(log.count("where"), 1) << "going back needs no new position";
  // Once the replay is over, S hears the phrase where the movie stands.
  replay->TimerRanOut();
  replay->Press(PhraseKey::Replay);
  At(2.7);
  EXPECT_EQ(line, "第 3 句 · 1×");
}

TEST_F(PhraseReplayTest, ShiftSReplaysAtTheSlowSpeedWithThePitchKept) {
  auto replay = Make();
  replay->Press(PhraseKey::ReplaySlow);
  At(1.2);  // the second phrase has started
  EXPECT_NEAR(playback.Seconds(), 0.5 / 0.75, 0.5 / 0.75 * 0.02);
  // Simply playing the samples slower would lower 440 Hz to 330 Hz, so this check tells a
  // stretched phrase from a resampled one.
  EXPECT_NEAR(PitchOf(playback.playing), 440, 440 * 0.02);
  EXPECT_EQ(line, "第 2 句 · 0.75×");
}

TEST_F(PhraseReplayTest, BracketsStepTheSlowSpeedAndTheSettingKeepsIt) {
  auto replay = Make();
  // The speeds are 0.5, 0.6, 0.75, 0.9 and 1.0, starting from 0.75. The third and the eighth press
  // run into an end and leave the speed as it is, so nine presses make seven writes.
  const std::pair<PhraseKey, double> steps[] = {
      {PhraseKey::Slower, 0.6}, {PhraseKey::Slower, 0.5},  {PhraseKey::Slower, 0.5},
      {PhraseKey::Faster, 0.6}, {PhraseKey::Faster, 0.75}, {PhraseKey::Faster, 0.9},
      {PhraseKey::Faster, 1.0}, {PhraseKey::Faster, 1.0},  {PhraseKey::Slower, 0.9}};
  for (const auto& [key, speed] : steps) {
    replay->Press(key);
    EXPECT_EQ(replay->SlowSpeed(), speed);
    EXPECT_EQ(settings.values["orvanta/slowspeed"].toDouble(), speed);
    EXPECT_EQ(line, QString("慢速 %1×").arg(speed));
  }
  EXPECT_EQ(settings.Log().filter("write").size(), 7) << "a step past either end writes nothing";
  replay->Press(PhraseKey::ReplaySlow);
  At(0.5);
  EXPECT_NEAR(playback.Seconds(), 0.5 / 0.9, 0.5 / 0.9 * 0.02);
  EXPECT_EQ(Make()->SlowSpeed(), 0.9) << "the next run starts at the speed kept";
}

TEST_F(PhraseReplayTest, ALoopsThePhraseWithASilenceAsLongUntilAAgain) {
  auto replay = Make();
  replay->Press(PhraseKey::Loop);
  At(1.6);
  EXPECT_TRUE(replay->Looping());
  EXPECT_EQ(line, "第 2 句 · 1× · 跟读循环");
  ASSERT_EQ(playback.playing.size(), static_cast<std::size_t>(kPageSoundRate));  // 0.5 s and 0.5 s of silence
  // Only the first half is measured, since the second half is the silence left for the learner.
  EXPECT_NEAR(PitchOf({playback.playing.begin(), playback.playing.begin() + kPageSoundRate / 2}), 440, 5);
  EXPECT_TRUE(std::all_of(playback.playing.begin() + kPageSoundRate / 2, playback.playing.end(),
                          [](std::int16_t s) { return s == 0; }));
  EXPECT_EQ(timer, 1000);
  replay->TimerRanOut();
  replay->TimerRanOut();
  // A timeout plays the same round again without asking the movie for its position a second time.
  EXPECT_EQ(log, QStringList({"where", "play 1000 ms", "play 1000 ms", "play 1000 ms"}));
  replay->Press(PhraseKey::Loop);
  EXPECT_FALSE(replay->Looping());
  EXPECT_EQ(log.last(), "stop");
  EXPECT_EQ(line, "");
  EXPECT_EQ(timer, -1);
  EXPECT_TRUE(movie.paused);
}

TEST_F(PhraseReplayTest, ShiftALoopsSlowlyAndASpeedChangeTakesTheNextRound) {
  auto replay = Make();
  replay->Press(PhraseKey::LoopSlow);
  At(0.9);
  EXPECT_EQ(line, "第 1 句 · 0.75× · 跟读循环");
  // One round is the stretched phrase and an equal silence: 2 * 0.5 / 0.75 is about 1.33 s.
  EXPECT_NEAR(playback.Seconds(), 2 * 0.5 / 0.75, 0.02);
  replay->Press(PhraseKey::Slower);
  EXPECT_EQ(line, "第 1 句 · 0.6× · 跟读循环");
  // The line shows the new speed at once, but the round already playing keeps its own; the next
  // one lasts 2 * 0.5 / 0.6, about 1.67 s.
  replay->TimerRanOut();
  EXPECT_NEAR(playback.Seconds(), 2 * 0.5 / 0.6, 0.03);
  EXPECT_TRUE(replay->Looping());
}

// Space, Esc and a take (through Stop) and a page turn each end the loop.
TEST_F(PhraseReplayTest, TheLoopEndsOnStopAndOnAPageTurn) {
  for (const bool pageTurn : {false, true}) {
    auto replay = Make();
    replay->Press(PhraseKey::Loop);
    At(1.6);
    log.clear();
    if (pageTurn)
      replay->PageChanged(true);
    else
      EXPECT_TRUE(replay->Stop());
    EXPECT_FALSE(replay->Looping());
    EXPECT_EQ(log, QStringList({"stop"}));
    EXPECT_EQ(line, "");
    EXPECT_EQ(timer, -1);
    replay->TimerRanOut();  // a timeout on its way plays nothing
    EXPECT_EQ(log, QStringList({"stop"}));
    // The result tells whether there was anything to stop.
    EXPECT_FALSE(replay->Stop()) << "nothing plays";
  }
}

// A take repeats the phrase heard last: the one a replay or loop plays or
// played while the movie has not moved since it paused it (V stops the loop
// just before the take starts; S again went back from where the movie
// stands), else the one the movie's position tells.
TEST_F(PhraseReplayTest, ATakeRepeatsThePhrasePlayedLastWhileTheMovieStaysWhereItPaused) {
  auto replay = Make();
  // Phrases are counted from 0 here, while the line shown counts from 1: this is the second
  // phrase.
  EXPECT_EQ(replay->PhraseHeardAt(1.6), 1) << "nothing played: where the movie is";
  EXPECT_EQ(replay->PhraseHeardAt(0.1), std::nullopt) << "before the first phrase";
  EXPECT_EQ(replay->PhraseHeardAt(std::nullopt), std::nullopt) << "a movie that cannot tell";

  replay->Press(PhraseKey::Loop);
  At(1.6);
  // By its position at 2.4 s the movie would give the third phrase, but a running loop comes
  // first.
  EXPECT_EQ(replay->PhraseHeardAt(2.4), 1) << "the loop that runs";
  replay->Stop();
  EXPECT_EQ(replay->PhraseHeardAt(1.6), 1) << "the loop the take's key ended";

  replay->Press(PhraseKey::Replay);
  At(1.6);
  replay->Press(PhraseKey::Replay);  // again while it plays: one further back
  replay->TimerRanOut();
  // The movie paused at 1.6 s, inside the reach of phrase 1, yet the second press had gone back to
  // phrase 0.
  EXPECT_EQ(replay->PhraseHeardAt(1.6), 0) << "the phrase replayed last, not the one where the movie stands";
  // 2.4 s is no longer where the movie paused, so the position decides again.
  EXPECT_EQ(replay->PhraseHeardAt(2.4), 2) << "the movie played on since";

  replay->PageChanged(true);
  replay->SoundRead(ThreeTones());
  EXPECT_EQ(replay->PhraseHeardAt(1.6), 1) << "what played on the page before is forgotten";
}

TEST_F(PhraseReplayTest, AnAnswerAfterAPageTurnPlaysNothing) {
  auto replay = Make();
  replay->Press(PhraseKey::Replay);
  replay->PageChanged(true);
  // The question was asked on the page before, so its answer must not start a phrase of the page
  // now shown.
  At(1.8);
  EXPECT_EQ(log, QStringList({"where"}));
  EXPECT_EQ(line, "");
}

TEST_F(PhraseReplayTest, APageWhoseSoundCannotBeReplayedSaysSoAndPlaysOn) {
  for (const auto status : {PageSound::Status::CannotReplay, PageSound::Status::Refused, PageSound::Status::NoSound}) {
    auto replay = Make();
    auto page = std::make_shared<PagePhrases>();
    page->sound.status = status;
    // Replaces the readable sound that Make handed over.
    replay->SoundRead(page);
    for (const PhraseKey key : {PhraseKey::Replay, PhraseKey::LoopSlow}) {
      EXPECT_TRUE(replay->Press(key));
      EXPECT_EQ(line, "这一页的声音无法重播");
      EXPECT_FALSE(movie.paused);
      // The key is handled with the notice alone: the movie is not asked for its position and goes
      // on playing.
      EXPECT_TRUE(log.isEmpty());
    }
    EXPECT_EQ(timer, PhraseReplay::kNoticeMs);
    replay->TimerRanOut();
    EXPECT_EQ(line, "");
  }
}

TEST_F(PhraseReplayTest, OffAPhrasePageTheKeysAreNotTaken) {
  auto replay = Make();
  replay->PageChanged(false);
  // False leaves the key unhandled, and the movie is not paused either.
  EXPECT_FALSE(replay->Press(PhraseKey::Replay));
  EXPECT_FALSE(replay->Press(PhraseKey::Loop));
  EXPECT_FALSE(movie.paused);
}

TEST(PhraseAtTest, IsTheLastPhraseStartedByThen) {
  const std::vector<Phrase> phrases(std::begin(kPhrases), std::end(kPhrases));
  // A phrase counts from its very start (1.0 gives 1) until the next one starts, so 0.99 still
  // gives 0 although that phrase ended at 0.7. Before the first start the result is 0, where
  // PhraseHeardAt gives nothing.
  const std::pair<double, int> cases[] = {{0.0, 0}, {0.2, 0}, {0.99, 0}, {1.0, 1}, {1.9, 1}, {2.0, 2}, {9.0, 2}};
  for (const auto& [seconds, phrase] : cases) EXPECT_EQ(PhraseAt(phrases, seconds), phrase) << seconds;
}

}  // namespace
}  // namespace orvanta
