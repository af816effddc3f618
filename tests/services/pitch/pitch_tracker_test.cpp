/*
 * Tests TrackPitch first on computed signals whose right answer is known, then against Praat's
 * contour of the same WAV files. In the second part sox or espeak-ng writes a file, Measure sends
 * it through both trackers and pairs their frames, and the tests add up the results for Report to
 * hold against fixed limits. Those tests need the three programs installed and the Praat script
 * under ORVANTA_TEST_DATA.
 */
#include "services/pitch/pitch_tracker.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>
#include <numbers>

#include "tests/services/pitch/praat_reference.h"

namespace orvanta::pitch {
namespace {

std::vector<float> Sine(double hz, double seconds, int rate, double amplitude = 0.5) {
  std::vector<float> samples(std::size_t(seconds * rate));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = float(amplitude * std::sin(2 * std::numbers::pi * hz * double(i) / rate));
  return samples;
}

TEST(PitchTrackerTest, SteadyToneIsVoicedAtItsFrequencyEveryTenMilliseconds) {
  for (const int rate : {8000, 16000, 48000}) {
    const PitchContour contour = TrackPitch(Sine(220, 1.0, rate), rate);
    ASSERT_EQ(contour.size(), 97u) << rate;  // (1 s - the 40 ms window) / 10 ms + 1
    EXPECT_NEAR(contour[1].time - contour[0].time, 0.01, 1e-9);
    // 97 frames span 96 steps, or 0.96 s, so in a sound of 1 s the first lies at 0.02 and the last
    // at 0.98, half a window from either end.
    EXPECT_NEAR(contour.front().time + contour.back().time, 1.0, 1e-9) << "centred on the sound";
    for (const PitchFrame& frame : contour) EXPECT_NEAR(frame.f0, 220, 0.5) << rate << " at " << frame.time;
  }
}

TEST(PitchTrackerTest, SixteenBitSamplesGiveTheContourOfTheSameSound) {
  const std::vector<float> tone = Sine(150, 0.5, 16000);
  std::vector<std::int16_t> pcm(tone.size());
  // The tone peaks at 0.5, so the products stay near 16384 and fit 16 bits. The slightly different
  // scale does not alter the period, which is what the F0 comes from.
  for (std::size_t i = 0; i < tone.size(); ++i) pcm[i] = std::int16_t(std::lround(tone[i] * 32767));
  const PitchContour fromFloat = TrackPitch(tone, 16000), fromPcm = TrackPitch(pcm, 16000);
  ASSERT_EQ(fromFloat.size(), fromPcm.size());
  for (std::size_t i = 0; i < fromFloat.size(); ++i) EXPECT_NEAR(fromFloat[i].f0, fromPcm[i].f0, 0.01);
}

TEST(PitchTrackerTest, SilenceAndToneAfterIt) {
  std::vector<float> sound(16000, 0.0f);
  for (const PitchFrame& frame : TrackPitch(sound, 16000)) EXPECT_FALSE(frame.voiced()) << frame.time;
  const std::vector<float> tone = Sine(300, 0.5, 16000);
  sound.insert(sound.end(), tone.begin(), tone.end());
  const PitchContour contour = TrackPitch(sound, 16000);
  for (const PitchFrame& frame : contour) {
    // The tone starts at 1.0 s and a window reaches 20 ms to either side of its frame. Frames from
    // 0.97 to 1.05 s may hold both silence and tone, so nothing is asked of them.
    if (frame.time < 0.97) {
      EXPECT_FALSE(frame.voiced()) << frame.time;
    } else if (frame.time > 1.05) {
      EXPECT_NEAR(frame.f0, 300, 1) << frame.time;
    }
  }
}

TEST(PitchTrackerTest, SamplesThatAreNoNumbersCountAsSilence) {
  std::vector<float> sound = Sine(200, 1, 16000);
  // Samples 8000 to 8399 cover 0.5 to 0.525 s, with infinity at the even places and NaN at the odd
  // ones.
  for (std::size_t i = 8000; i < 8400; ++i) sound[i] = i % 2 ? std::nanf("") : INFINITY;
  const PitchContour contour = TrackPitch(sound, 16000);
  ASSERT_EQ(contour.size(), 97u);
  for (const PitchFrame& frame : contour) {
    // A window centred outside these limits ends before 0.5 s or begins after 0.525 s, so the bad
    // samples must not reach its result.
    if (frame.time < 0.47 || frame.time > 0.55) {
      EXPECT_NEAR(frame.f0, 200, 0.5) << frame.time;
    }
  }
}

TEST(PitchTrackerTest, WhatCannotBeTrackedGivesNoFrames) {
  struct Case {
    const char* what;
    std::vector<float> samples;
    int rate;
    PitchSettings settings;
  };
  PitchSettings upsideDown;
  upsideDown.floor = 700;
  // Each case spoils one condition. At a rate of 100 the 40 ms window holds just 4 samples, and
  // the last sound lasts only 0.1 s to keep its buffer small.
  const Case cases[] = {
      {"no samples", {}, 16000, {}},
      {"shorter than the window", Sine(200, 0.039, 16000), 16000, {}},
      {"no rate", Sine(200, 1, 16000), 0, {}},
      {"a rate too low for the window", Sine(20, 1, 100), 100, {}},
      {"the floor above the ceiling", Sine(200, 1, 16000), 16000, upsideDown},
      {"a rate above the highest", Sine(200, 0.1, kHighestRate + 1), kHighestRate + 1, {}},
  };
  for (const Case& c : cases) EXPECT_TRUE(TrackPitch(c.samples, c.rate, c.settings).empty()) << c.what;
}

// Against Praat's own "To Pitch (ac)", on sounds of known pitch and on speech.
class AgainstPraatTest : public testing::Test {
 protected:
  // gtest's ASSERT macros need a function that returns void, so a missing sound or reference is
  // recorded with ADD_FAILURE. The empty Agreement returned then adds nothing to a sum.
  Agreement Measure(const QString& wav) {
    const auto sound = ReadMonoWav(wav);
    const auto reference = PraatContour(wav);
    if (!sound || !reference) {
      ADD_FAILURE() << "no sound or no reference for " << qPrintable(wav);
      return {};
    }
    return Compare(TrackPitch(sound->samples, sound->sampleRate), *reference);
  }
  static void Report(const char* what, const Agreement& a) {
    std::printf(
        "%s: %d frames, voicing agrees on %.1f %%, within 1 semitone on %.1f %% of %d voiced in both (at most %.3f)\n",
        what, a.frames, 100 * a.VoicingShare(), 100 * a.SemitoneShare(), a.bothVoiced, a.largestSemitones);
    // Both shares are 0 when nothing was counted, so an empty comparison fails here instead of
    // passing.
    EXPECT_GE(a.VoicingShare(), 0.90) << what;
    EXPECT_GE(a.SemitoneShare(), 0.95) << what;
  }
  QTemporaryDir dir_;
};

TEST_F(AgainstPraatTest, SineGlides) {
  Agreement all;
  // At 22050 Hz a 10 ms step is 220.5 samples, so the rates include one where frames do not fall
  // on whole samples.
  for (const QString& rate : {QStringLiteral("16000"), QStringLiteral("22050"), QStringLiteral("44100")})
    for (const QString& glide : {QStringLiteral("100-400"), QStringLiteral("400-100")}) {
      const QString wav = dir_.filePath(rate + glide + ".wav");
      ASSERT_TRUE(RunTool("sox", {"-n", "-r", rate, "-b", "16", "-c", "1", wav, "synth", "2", "sine", glide}));
      const Agreement a = Measure(wav);
      // Each glide is held to the limit by itself, so that a bad one cannot hide in the sum.
      EXPECT_GE(a.SemitoneShare(), 0.95) << qPrintable(rate + " " + glide);
      all += a;
    }
  Report("sox glides", all);
}

TEST_F(AgainstPraatTest, KoreanSpeech) {
  const QStringList sentences = {
      "안녕하세요. 만나서 반갑습니다.",
      "오늘 날씨가 정말 좋네요.",
      "이것은 얼마예요?",
      "지하철역이 어디에 있어요?",
      "저는 한국어를 공부하고 있어요.",
      "커피 한 잔 주세요.",
      "내일 같이 영화 보러 갈까요?",
      "주말에 뭐 했어요?",
      "천천히 말씀해 주시겠어요?",
      "감사합니다. 안녕히 가세요.",
  };
  Agreement all;
  for (int i = 0; i < sentences.size(); ++i) {
    const QString wav = dir_.filePath(QStringLiteral("ko%1.wav").arg(i));
    ASSERT_TRUE(RunTool("espeak-ng", {"-v", "ko", "-w", wav, sentences[i]}));
    // Single sentences have no limit of their own; only the sum over all ten is judged.
    all += Measure(wav);
  }
  Report("espeak-ng Korean", all);
}

}  // namespace
}  // namespace orvanta::pitch
