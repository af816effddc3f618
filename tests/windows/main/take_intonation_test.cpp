// A take's intonation beside the phrase heard before it: the comparison of
// known tones, which phrase a take repeats (the one heard, the one replayed, none),
// the record beside the take, the figure logged, and when the panel shows.
#include "windows/main/take_intonation.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <numbers>

#include "platform/voice/wav_pcm.h"
#include "services/pitch/contour_comparison.h"
#include "services/pitch/pitch_record.h"
#include "services/take_store.h"
#include "windows/main/phrase_replay.h"

namespace orvanta {
namespace {

// The rate of the learner's takes. Page sound is made at kPageSoundRate instead, so Glide is told
// which rate to use.
constexpr int kTakeRate = 16000;

// A tone gliding from `fromHz` to `toHz` over `seconds`.
std::vector<std::int16_t> Glide(double fromHz, double toHz, double seconds, int rate) {
  // The length is cut to whole samples: 1 s at 16000 Hz gives 16000.
  std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * rate));
  double phase = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // The last sample stops just short of `toHz`, as the index never reaches the size. With no
    // samples the loop does not run, so nothing is divided by zero.
    const double hz = fromHz + (toHz - fromHz) * static_cast<double>(i) / static_cast<double>(samples.size());
    // The phase is summed step by step because the frequency changes. Taking the sine of 2 * pi *
    // hz * time directly would sweep too far: a glide from 150 to 250 Hz over 1 s would end near
    // 350 Hz.
    phase += 2 * std::numbers::pi * hz / rate;
    samples[i] = static_cast<std::int16_t>(8000 * std::sin(phase));
  }
  return samples;
}

QByteArray TakeOf(const std::vector<std::int16_t>& samples) {
  // The size is in bytes, two for each sample, so 16000 samples give 32000 bytes. QByteArray
  // copies them, and the result does not depend on `samples` afterwards.
  return WavFile({.sampleRate = kTakeRate,
                  .channels = 1,
                  .samples = QByteArray(reinterpret_cast<const char*>(samples.data()),
                                        static_cast<qsizetype>(samples.size() * sizeof(std::int16_t)))});
}

// The ratio must be above zero. A ratio of 2 gives 12, an octave, and a ratio below 1 gives a
// negative number.
double Semitones(double ratio) {
  return 12 * std::log2(ratio);
}

// Two phrases of 1 s: a rising glide from 150 to 250 Hz at 0.5 s, a falling
// one from 250 to 150 Hz at 2 s, silence around them.
std::shared_ptr<const PagePhrases> RiseThenFall() {
  auto page = std::make_shared<PagePhrases>();
  page->sound.status = PageSound::Status::Read;
  // 3.5 s of silence, long enough for the second glide, which ends at 3 s, and for a pause after
  // it.
  page->sound.samples.assign(3 * kPageSoundRate + kPageSoundRate / 2, 0);
  // Copies without a bounds check: `at` plus the glide's length must stay within the 3.5 s laid
  // out above.
  const auto put = [&](double at, const std::vector<std::int16_t>& glide) {
    std::copy(glide.begin(), glide.end(),
              page->sound.samples.begin() + static_cast<std::ptrdiff_t>(at * kPageSoundRate));
  };
  put(0.5, Glide(150, 250, 1, kPageSoundRate));
  put(2.0, Glide(250, 150, 1, kPageSoundRate));
  // In seconds, and the same places as the two glides; move one and the other has to follow.
  page->phrases = {{0.5, 1.5}, {2.0, 3.0}};
  return page;
}

const LessonPage kPage{"3", LessonMode::LessonText, 2};
// Five equal-tempered semitones as a frequency ratio, about 1.335: 150 to 250 Hz becomes roughly
// 200 to 334 Hz.
const double kFifth = std::pow(2.0, 5.0 / 12);

struct ComparisonCase {
  const char* name;
  // Counted from 0, as an index into the page's phrases.
  int phrase;
  std::vector<std::int16_t> take;
  bool figure;
  double least;  // the figure's bounds, when there is one
  double most;
};

class CompareTakeTest : public testing::TestWithParam<ComparisonCase> {};

TEST_P(CompareTakeTest, ComparesAndKeepsTheRecordBesideTheTake) {
  const ComparisonCase& c = GetParam();
  QTemporaryDir dir;
  const QString take = dir.filePath("take.wav");
  // The take goes in as bytes and is never written to disk here; its path only tells where the
  // pitch record belongs.
  const IntonationPicture picture = CompareTake({kPage, RiseThenFall(), c.phrase}, take, TakeOf(c.take));

  // An assertion that ends the test, because the figure is dereferenced further down whenever the
  // case expects one.
  ASSERT_EQ(picture.figure.has_value(), c.figure);
  QFile file(PitchFileOfTake(take));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QString error;
  const std::optional<pitch::PitchRecord> record = pitch::ReadPitchRecord(file.readAll(), error);
  ASSERT_TRUE(record) << error.toStdString();
  // The record counts phrases from 1, the case from 0.
  EXPECT_EQ(record->phrase, c.phrase + 1);
  EXPECT_EQ(record->page.courseFolder, "3");
  EXPECT_EQ(record->page.page, 2);
  ASSERT_TRUE(record->speakerMedianHz);
  // Both phrases sweep evenly between 150 and 250 Hz, so the speaker's median lies near 200 Hz
  // whichever one is compared.
  EXPECT_NEAR(*record->speakerMedianHz, 200, 15);
  // A take without a usable pitch still leaves a record with the speaker's median, but no figure
  // and no contours to draw.
  if (!c.figure) {
    EXPECT_FALSE(record->figure);
    EXPECT_TRUE(picture.speaker.empty());
    EXPECT_TRUE(picture.learner.empty());
    return;
  }
  EXPECT_GE(*picture.figure, c.least);
  EXPECT_LE(*picture.figure, c.most);
  EXPECT_DOUBLE_EQ(*record->figure, *picture.figure);
  // Along the alignment, both contours in semitones from their medians.
  ASSERT_FALSE(picture.speaker.empty());
  // The alignment pairs the points of the two contours, so they have the same length even where
  // the voices differ in pace.
  EXPECT_EQ(picture.speaker.size(), picture.learner.size());
  // Phrase 0 rises from 150 to 250 Hz, phrase 1 falls back.
  const double first = c.phrase == 0 ? 150 : 250;
  // For the rising phrase this is 12 * log2(150 / 200), about -5, and the end below is 12 *
  // log2(250 / 200), about +3.9. Subtracting `first` from 400 gives the other end of the glide.
  EXPECT_NEAR(picture.speaker.front(), Semitones(first / 200), 1.5);
  EXPECT_NEAR(picture.speaker.back(), Semitones((400 - first) / 200), 1.5);
  ASSERT_TRUE(record->learnerMedianHz);
  // The take's transposition stays visible in the medians, although the figure leaves it out: the
  // same glide five semitones higher must still score at most 0.3.
  EXPECT_NEAR(Semitones(*record->learnerMedianHz / *record->speakerMedianHz), 5, 0.5);
}

// The second and fourth cases use the same falling take. Against phrase 0 it must score at least
// 2, against phrase 1 at most 0.3, so choosing the wrong phrase cannot pass.
INSTANTIATE_TEST_SUITE_P(Takes, CompareTakeTest,
                         testing::Values(ComparisonCase{"TheSameGlideFiveSemitonesHigher", 0,
                                                        Glide(150 * kFifth, 250 * kFifth, 1, kTakeRate), true, 0, 0.3},
                                         ComparisonCase{"AFallingGlideAgainstARisingOne", 0,
                                                        Glide(250 * kFifth, 150 * kFifth, 1, kTakeRate), true, 2, 20},
                                         ComparisonCase{"Silence", 0, std::vector<std::int16_t>(kTakeRate, 0), false, 0,
                                                        0},
                                         ComparisonCase{"TheLoopsFallingPhrase", 1,
                                                        Glide(250 * kFifth, 150 * kFifth, 1, kTakeRate), true, 0, 0.3}),
                         [](const auto& info) { return std::string(info.param.name); });

// A page without pauses is one phrase as long as the page: a comparison
// tracks the first 30 s of it, and of a take as long.
TEST(CompareTakeTest, TracksAtMostThirtySecondsOfEachSide) {
  auto page = std::make_shared<PagePhrases>();
  page->sound.status = PageSound::Status::Read;
  page->sound.samples = Glide(150, 250, 40, kPageSoundRate);
  page->phrases = {{0, 40}};
  QTemporaryDir dir;
  const QString take = dir.filePath("take.wav");
  // The returned picture is not needed; the times to check are in the record.
  CompareTake({kPage, page, 0}, take, TakeOf(Glide(150, 250, 40, kTakeRate)));
  QFile file(PitchFileOfTake(take));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QString error;
  const std::optional<pitch::PitchRecord> record = pitch::ReadPitchRecord(file.readAll(), error);
  ASSERT_TRUE(record) << error.toStdString();
  ASSERT_FALSE(record->speaker.empty());
  ASSERT_FALSE(record->learner.empty());
  EXPECT_LE(record->speaker.back().time, pitch::kMostComparedSeconds);
  EXPECT_LE(record->learner.back().time, pitch::kMostComparedSeconds);
  // The lower bound shows that tracking really ran up to the limit and did not stop early, which
  // the two checks above would accept.
  EXPECT_GT(record->speaker.back().time, pitch::kMostComparedSeconds - 0.1);
}

// The window around it: a movie whose position is told when asked, the
// comparison run at once when asked, and what was shown and logged.
class TakeIntonationTest : public testing::Test {
 protected:
  TakeIntonationTest()
      : intonation_({
            .PageSound = [this] { return sound_; },
            .QueryPosition =
                [this](std::function<void(std::optional<double>)> answer) {
                  // The answer comes before this call returns, so the tests need no event loop.
                  ++questions_;
                  answer(position_);
                },
            .PhraseHeardAt =
                [this](std::optional<double> seconds) {
                  // A replayed phrase wins over the position. Otherwise `sound_` is dereferenced,
                  // so this port may be asked only while there is a page sound.
                  return replayed_ ? replayed_ : PhraseHeard(sound_->phrases, seconds);
                },
            .RunAside =
                [this](std::function<IntonationPicture()> work, std::function<void(IntonationPicture)> done) {
                  // When held, both functions are copied into `held_` and nothing is computed
                  // until the test calls it, which lets playback end or a key arrive first.
                  if (holdAside_)
                    held_ = [work, done] { done(work()); };
                  else
                    done(work());
                },
            .LogFigure =
                [this](const LessonPage&, const QDateTime& made, double semitones) {
                  logged_.push_back({made, semitones});
                },
            .ShowPanel = [this](const std::optional<IntonationPicture>& picture) { shown_.push_back(picture); },
            .RunTimer = [this](int ms) { timers_.push_back(ms); },
        }) {}

  // A take of `samples` on kPage, started and kept; its path.
  QString Take(const std::vector<std::int16_t>& samples) {
    intonation_.TakeStarts(kPage);
    // The counter gives each take of a test its own file, take1.wav, take2.wav and so on, so one
    // take's record cannot be mistaken for another's.
    const QString path = dir_.filePath(QString("take%1.wav").arg(++takes_));
    // The closing 1000 is the time that comes back through RunTimer. That port only notes it, so
    // tests end the playback themselves with PlaybackOver.
    intonation_.TakeKept(kPage, made_, path, TakeOf(samples), 1000);
    return path;
  }

  QTemporaryDir dir_;
  std::shared_ptr<const PagePhrases> sound_ = RiseThenFall();
  std::optional<double> position_ = 1.2;  // in the rising phrase
  std::optional<int> replayed_;           // a phrase replayed or looped just before the take
  int questions_ = 0;
  bool holdAside_ = false;
  std::function<void()> held_;
  std::vector<std::pair<QDateTime, double>> logged_;
  std::vector<std::optional<IntonationPicture>> shown_;
  std::vector<int> timers_;
  int takes_ = 0;
  // A fixed moment, so the logged time can be compared exactly.
  const QDateTime made_ = QDateTime::fromMSecsSinceEpoch(1'800'000'000'000);
  // Declared last so that the members its ports reach through `this` are built before it and
  // destroyed after it.
  TakeIntonation intonation_;
};

TEST_F(TakeIntonationTest, ThePhraseHeardIsComparedAndShownAfterThePlayback) {
  const QString take = Take(Glide(150 * kFifth, 250 * kFifth, 1, kTakeRate));
  EXPECT_EQ(questions_, 1);
  EXPECT_TRUE(QFile::exists(PitchFileOfTake(take)));
  ASSERT_EQ(logged_.size(), 1u);
  EXPECT_EQ(logged_[0].first, made_);
  // The take is the rising phrase moved up five semitones, so a small figure also proves that the
  // position of 1.2 s picked phrase 0.
  EXPECT_LT(logged_[0].second, 0.3);
  EXPECT_EQ(timers_, std::vector{1000});
  EXPECT_TRUE(shown_.empty()) << "the panel waits for the take's playback";
  intonation_.PlaybackOver();
  ASSERT_EQ(shown_.size(), 1u);
  ASSERT_TRUE(shown_[0] && shown_[0]->figure);
  // Hiding goes through the same port as showing, with an empty picture, hence the second entry.
  intonation_.Dismiss();
  ASSERT_EQ(shown_.size(), 2u);
  EXPECT_FALSE(shown_[1]);
}

TEST_F(TakeIntonationTest, AComparisonEndingAfterThePlaybackShowsAtOnce) {
  holdAside_ = true;
  Take(Glide(150, 250, 1, kTakeRate));
  // The playback ends with no result to show yet; the panel then follows from the end of the
  // comparison alone.
  intonation_.PlaybackOver();
  EXPECT_TRUE(shown_.empty());
  held_();
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_TRUE(shown_[0]);
}

TEST_F(TakeIntonationTest, ThePhraseReplayedJustBeforeIsTheOneRepeated) {
  // The phrase replayed falls, where the movie stands in the rising one;
  // the take falls too.
  replayed_ = 1;
  // Judged by the position of 1.2 s, this falling take would be set against the rising phrase and
  // score far above 0.3.
  Take(Glide(250, 150, 1, kTakeRate));
  ASSERT_EQ(logged_.size(), 1u);
  EXPECT_LT(logged_[0].second, 0.3);
}

TEST_F(TakeIntonationTest, ASilentTakeShowsWithoutAFigureAndLogsNone) {
  const QString take = Take(std::vector<std::int16_t>(kTakeRate, 0));
  intonation_.PlaybackOver();
  EXPECT_TRUE(logged_.empty());
  EXPECT_TRUE(QFile::exists(PitchFileOfTake(take)));
  ASSERT_EQ(shown_.size(), 1u);
  ASSERT_TRUE(shown_[0]);
  // The panel still appears for a silent take, with a picture whose figure is empty.
  EXPECT_FALSE(shown_[0]->figure);
}

TEST_F(TakeIntonationTest, NoPhraseHeardNoComparison) {
  struct Case {
    const char* name;
    std::optional<double> position;
    bool readable;
  };
  // The cases share one fixture, so each must leave the log and the panel untouched. The
  // unreadable sound comes last because `sound_` stays null afterwards.
  for (const Case& c :
       {Case{"before the first phrase", 0.3, true}, Case{"a movie that cannot tell", std::nullopt, true},
        Case{"a sound that cannot be replayed", 1.2, false}}) {
    SCOPED_TRACE(c.name);
    position_ = c.position;
    if (!c.readable) sound_ = nullptr;
    const QString take = Take(Glide(150, 250, 1, kTakeRate));
    intonation_.PlaybackOver();
    EXPECT_FALSE(QFile::exists(PitchFileOfTake(take)));
    EXPECT_TRUE(logged_.empty());
    EXPECT_TRUE(shown_.empty());
  }
}

TEST_F(TakeIntonationTest, ATakeWhosePageWentIsKeptButNotShown) {
  intonation_.TakeStarts(kPage);
  // The new sound has the same content as the old one; only the pointer differs, and that alone
  // has to keep the panel away.
  sound_ = RiseThenFall();  // another page's sound on show
  const QString take = dir_.filePath("take.wav");
  intonation_.TakeKept(kPage, made_, take, TakeOf(Glide(150, 250, 1, kTakeRate)), 1000);
  intonation_.PlaybackOver();
  EXPECT_TRUE(QFile::exists(PitchFileOfTake(take)));
  EXPECT_EQ(logged_.size(), 1u);
  EXPECT_TRUE(shown_.empty());
}

TEST_F(TakeIntonationTest, AKeyBeforeTheComparisonEndsMeansNoPanel) {
  holdAside_ = true;
  Take(Glide(150, 250, 1, kTakeRate));
  intonation_.Dismiss();
  intonation_.PlaybackOver();
  held_();
  EXPECT_EQ(logged_.size(), 1u) << "the figure is logged all the same";
  // Dismiss may itself send an empty picture to hide the panel, so empty entries are allowed and
  // only a real picture fails.
  for (const auto& shown : shown_) EXPECT_FALSE(shown);
}

}  // namespace
}  // namespace orvanta
