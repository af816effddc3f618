// CPU of the pitch tracker per second of sound (the goal: at most 20 ms),
// and of comparing two contours.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>

#include "services/pitch/contour_comparison.h"
#include "services/pitch/pitch_tracker.h"

namespace orvanta::pitch {
namespace {

constexpr double kSeconds = 10;

// Something like a voice: ten harmonics of a fundamental gliding from 100
// to 250 Hz and back every two seconds, with a little noise, and a pause of
// 0.3 s in every second.
std::vector<float> VoiceLike(int rate) {
  std::mt19937 random(7);
  std::normal_distribution<double> noise(0, 0.01);
  std::vector<float> samples(std::size_t(kSeconds * rate));
  double phase = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double t = double(i) / rate;
    const double hz = 100 * std::pow(2.5, 0.5 - 0.5 * std::cos(std::numbers::pi * t));
    phase += 2 * std::numbers::pi * hz / rate;
    double value = 0;
    if (std::fmod(t, 1.0) < 0.7)
      for (int h = 1; h <= 10; ++h) value += std::sin(h * phase) / h;
    samples[i] = float(0.2 * value + noise(random));
  }
  return samples;
}

void BM_TrackPitch(benchmark::State& state) {
  const int rate = int(state.range(0));
  const std::vector<float> sound = VoiceLike(rate);
  for (auto _ : state) benchmark::DoNotOptimize(TrackPitch(sound, rate));
  // CPU seconds per second of sound.
  state.counters["cpu_per_sound_s"] =
      benchmark::Counter(kSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TrackPitch)->Arg(16000)->Arg(22050)->Arg(44100)->Arg(48000)->Unit(benchmark::kMillisecond);

// A phrase and a take of `seconds` each, all voiced (the most to align).
void BM_CompareContours(benchmark::State& state) {
  const auto frames = std::size_t(state.range(0)) * 100;
  PitchContour speaker(frames), learner(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    speaker[i] = {0.01 * double(i), 150 + 50 * std::sin(0.01 * double(i))};
    learner[i] = {0.01 * double(i), 220 + 60 * std::sin(0.012 * double(i))};
  }
  for (auto _ : state) benchmark::DoNotOptimize(CompareContours(speaker, learner));
}
BENCHMARK(BM_CompareContours)->Arg(5)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvanta::pitch

BENCHMARK_MAIN();
