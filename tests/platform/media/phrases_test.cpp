// Phrases found in sound made here: tones at known times with known pauses,
// loud or quiet, over a noise floor or none.
#include "platform/media/phrases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace orvanta {
namespace {

// Synthesises pages of 16-bit sound whose tone times are known, runs FindPhrases over them and
// compares the phrases it reports with the expected ones. Tones turns a list of phrases into
// samples, and ExpectPhrases checks count, starts and ends within a tolerance in seconds. The
// cases vary level, noise, pause length and fragment length, and the last test covers pages with
// nothing to find.
constexpr int kRate = 22050;

// Tones of 440 Hz at `amplitude` (of full scale) over `seconds`, on a
// floor of uniform noise `noise` dB under the tones.
std::vector<std::int16_t> Tones(const std::vector<Phrase>& tones, double seconds, double amplitude,
                                double noise = 200) {
  std::vector<std::int16_t> samples(std::size_t(seconds * kRate));
  // A fixed seed gives the same noise on each run, so a case near a threshold cannot pass once and
  // fail the next time.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> floor(-1, 1);
  // At the default 200 dB the noise rounds to zero samples. At 40 dB under tones of 0.5 it peaks
  // near 0.005, or 164 of 32767, as loud as the tones of the quiet case, so no fixed threshold
  // could suit both.
  const double noiseAmplitude = amplitude * std::pow(10, -noise / 20);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double t = double(i) / kRate;
    double value = noiseAmplitude * floor(random);
    for (const Phrase& tone : tones)
      if (t >= tone.start && t < tone.end) value += amplitude * std::sin(2 * std::numbers::pi * 440 * t);
    samples[i] = static_cast<std::int16_t>(std::lround(value * 32767));
  }
  return samples;
}

void ExpectPhrases(const std::vector<Phrase>& found, const std::vector<Phrase>& expected, double within) {
  // The assertion leaves this function on a mismatch, which keeps the loop from indexing past the
  // end of `expected`.
  ASSERT_EQ(found.size(), expected.size()) << "phrases found: " << found.size();
  for (std::size_t i = 0; i < found.size(); ++i) {
    SCOPED_TRACE("phrase " + std::to_string(i + 1));
    EXPECT_NEAR(found[i].start, expected[i].start, within);
    EXPECT_NEAR(found[i].end, expected[i].end, within);
  }
}

TEST(PhrasesTest, PhrasesEndAtPausesOfAQuarterSecondJudgedByThePagesOwnLevel) {
  const std::vector<Phrase> three{{0.5, 1.5}, {2.0, 3.0}, {3.4, 4.2}};
  const struct {
    const char* sound;
    std::vector<Phrase> tones;
    double amplitude;
    double noise;
    std::vector<Phrase> phrases;
  } cases[] = {
      {"loud, pauses of 0.5 and 0.4 s", three, 0.5, 200, three},
      {"40 dB quieter", three, 0.005, 200, three},
      {"over noise 40 dB under the tones", three, 0.5, 40, three},
      {"a pause of 0.2 s does not split", {{0.5, 1.5}, {1.7, 2.5}}, 0.5, 200, {{0.5, 2.5}}},
      {"a pause of exactly 0.26 s splits", {{0.5, 1.5}, {1.76, 2.5}}, 0.5, 200, {{0.5, 1.5}, {1.76, 2.5}}},
      {"a 0.2 s fragment joins the nearer phrase after it",
       {{0.5, 1.5}, {2.0, 2.2}, {2.5, 3.5}},
       0.5,
       200,
       {{0.5, 1.5}, {2.0, 3.5}}},
      {"a 0.2 s fragment joins the nearer phrase before it",
       {{0.5, 1.5}, {1.8, 2.0}, {2.6, 3.5}},
       0.5,
       200,
       {{0.5, 2.0}, {2.6, 3.5}}},
      {"a short page is one phrase however short", {{0.1, 0.25}}, 0.5, 200, {{0.1, 0.25}}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.sound);
    const std::vector<std::int16_t> samples = Tones(each.tones, 5, each.amplitude, each.noise);
    ExpectPhrases(FindPhrases(samples, kRate), each.phrases, 0.005);
  }
}

TEST(PhrasesTest, ASilentPageHasNoPhrases) {
  EXPECT_TRUE(FindPhrases(std::vector<std::int16_t>(kRate * 3, 0), kRate).empty());
  // A constant 10 of 32767 is as loud as this page ever gets, so comparing it with the page's own
  // level alone would not show it to be silent.
  EXPECT_TRUE(FindPhrases(std::vector<std::int16_t>(kRate * 3, 10), kRate).empty());
  EXPECT_TRUE(FindPhrases({}, kRate).empty());
}

}  // namespace
}  // namespace orvanta
