/*
 * Makes gliding tones, tracks their pitch and checks what the comparison makes of the contours. A
 * contour is a list of times and frequencies, with 0 Hz for a frame without voice. VoicedPart
 * drops those frames and gives the rest in semitones from their median, which takes out how high a
 * voice is. CompareContours pairs the frames of two such contours along a path, which evens out
 * speed, and sums up the remaining difference in one figure.
 */
#include "services/pitch/contour_comparison.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvanta::pitch {
namespace {

// A tone gliding evenly in semitones from `fromHz` to `toHz`.
std::vector<float> Glide(double fromHz, double toHz, double seconds, int rate = 16000) {
  std::vector<float> samples(std::size_t(seconds * rate));
  double phase = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // Equal ratios in equal times are equal steps in semitones: halfway from 100 to 300 Hz the
    // tone is at about 173 Hz, not 200.
    const double hz = fromHz * std::pow(toHz / fromHz, double(i) / double(samples.size()));
    // The phase is added up sample by sample, because the sine of frequency times time would sound
    // at a wrong pitch while the frequency moves.
    phase += 2 * std::numbers::pi * hz / rate;
    samples[i] = float(0.5 * std::sin(phase));
  }
  return samples;
}

// The rate must be the one Glide uses by default, or the tracked frequencies would be off by the
// ratio of the two.
PitchContour Tracked(const std::vector<float>& samples) {
  return TrackPitch(samples, 16000);
}

double Semitones(double ratio) {
  return 12 * std::log2(ratio);
}

TEST(ContourComparisonTest, FiguresOfKnownShapes) {
  const PitchContour rising = Tracked(Glide(100, 300, 1.5));
  const double fiveUp = std::pow(2, 5 / 12.0);
  struct Case {
    const char* what;
    PitchContour learner;
    double lowest, highest;
  } cases[] = {
      {"the same glide", rising, 0, 0.01},
      {"the same glide five semitones higher", Tracked(Glide(100 * fiveUp, 300 * fiveUp, 1.5)), 0, 0.1},
      {"the same glide lower and slower", Tracked(Glide(50 * 1.6, 150 * 1.6, 2.5)), 0, 0.15},
      {"a falling glide", Tracked(Glide(300, 100, 1.5)), 3, 100},
      {"a steady tone", Tracked(Glide(180, 180, 1.5)), 2, 100},
  };
  // The first three learners keep the speaker's ratio of 1 to 3, for example 80 to 240 Hz, so
  // their figures stay near 0 whatever their height or length. The bound of 100 is only a loose
  // ceiling.
  for (const Case& c : cases) {
    const ContourComparison result = CompareContours(rising, c.learner);
    ASSERT_TRUE(result.figure) << c.what;
    EXPECT_GE(*result.figure, c.lowest) << c.what;
    EXPECT_LE(*result.figure, c.highest) << c.what;
    std::printf("%s: %.3f semitones\n", c.what, *result.figure);
  }
}

TEST(ContourComparisonTest, PathRunsFromFirstFramesToLastInSingleSteps) {
  const ContourComparison result = CompareContours(Tracked(Glide(100, 300, 1)), Tracked(Glide(150, 200, 2)));
  ASSERT_FALSE(result.path.empty());
  EXPECT_EQ(result.path.front(), std::make_pair(std::size_t(0), std::size_t(0)));
  EXPECT_EQ(result.path.back(),
            std::make_pair(result.speaker.semitones.size() - 1, result.learner.semitones.size() - 1));
  for (std::size_t k = 1; k < result.path.size(); ++k) {
    const auto [i0, j0] = result.path[k - 1];
    const auto [i1, j1] = result.path[k];
    // The indexes are unsigned, so a step back would wrap to a huge difference and fail too. The
    // last condition rules out a step that stands still.
    EXPECT_TRUE(i1 - i0 <= 1 && j1 - j0 <= 1 && i1 + j1 > i0 + j0) << k;
  }
}

TEST(ContourComparisonTest, VoicedFramesInSemitonesFromTheirMedian) {
  // The median of 100, 200 and 400 Hz is 200, so the outer two lie one octave, 12 semitones, below
  // and above it.
  const PitchContour contour = {{0.02, 0}, {0.03, 100}, {0.04, 200}, {0.05, 0}, {0.06, 400}, {0.07, 0}};
  const VoicedContour voiced = VoicedPart(contour);
  EXPECT_EQ(voiced.times, (std::vector<double>{0.03, 0.04, 0.06}));
  ASSERT_TRUE(voiced.medianHz);
  EXPECT_DOUBLE_EQ(*voiced.medianHz, 200);
  ASSERT_EQ(voiced.semitones.size(), 3u);
  EXPECT_NEAR(voiced.semitones[0], -12, 1e-9);
  EXPECT_NEAR(voiced.semitones[1], 0, 1e-9);
  EXPECT_NEAR(voiced.semitones[2], 12, 1e-9);
  EXPECT_DOUBLE_EQ(*VoicedPart({{0, 100}, {0.01, 300}}).medianHz, 200) << "an even count: the middle two's mean";
}

TEST(ContourComparisonTest, ATakeWithoutVoiceHasNoFigure) {
  const PitchContour speaker = Tracked(Glide(100, 300, 1));
  const PitchContour silence = Tracked(std::vector<float>(16000, 0.0f));
  // Silence must still give frames, or its pairs would only repeat the case of the empty contour.
  ASSERT_FALSE(silence.empty());
  for (const auto& [a, b] : {std::pair{speaker, silence}, std::pair{silence, speaker}, std::pair{silence, silence},
                             std::pair{speaker, PitchContour{}}}) {
    const ContourComparison result = CompareContours(a, b);
    EXPECT_FALSE(result.figure);
    EXPECT_TRUE(result.path.empty());
  }
  const ContourComparison result = CompareContours(speaker, silence);
  EXPECT_FALSE(result.learner.medianHz);
  EXPECT_TRUE(result.learner.semitones.empty());
  ASSERT_TRUE(result.speaker.medianHz) << "the speaker's contour stays, to be shown alone";
  // A glide even in semitones has its median at the geometric mean of its ends, here about 173 Hz.
  EXPECT_NEAR(Semitones(*result.speaker.medianHz / std::sqrt(100 * 300.0)), 0, 0.2);
}

TEST(ContourComparisonTest, LongContoursAreCutToThirtySecondsOfVoice) {
  PitchContour longOne;
  // One minute of voice in 10 ms frames, with the pitch doubling at the half. A median of exactly
  // 200 shows that the beginning is kept: over all 6000 frames it would be 300, the mean of the
  // middle two.
  for (int i = 0; i < 6000; ++i) longOne.push_back({i * 0.01, i < 3000 ? 200.0 : 400.0});
  const ContourComparison result = CompareContours(longOne, longOne);
  EXPECT_EQ(result.speaker.semitones.size(), kMostComparedFrames);
  EXPECT_DOUBLE_EQ(*result.speaker.medianHz, 200);
  EXPECT_DOUBLE_EQ(*result.figure, 0);
}

}  // namespace
}  // namespace orvanta::pitch
