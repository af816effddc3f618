// CPU of the pitch tracker per second of sound (the goal: at most 20 ms),
// and of comparing two contours.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>
#include <random>

#include "platform/voice/wav_pcm.h"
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

// Ten short Korean sentences in espeak-ng's voice (23 s), resampled by sox
// to `rate`; nothing without those programs.
std::optional<std::vector<std::int16_t>> Speech(int rate) {
  QTemporaryDir dir;
  const QString text = dir.filePath("ko.txt"), spoken = dir.filePath("ko.wav"), resampled = dir.filePath("rate.wav");
  QFile file(text);
  if (!file.open(QIODevice::WriteOnly)) return std::nullopt;
  file.write(
      "안녕하세요. 만나서 반갑습니다. 오늘 날씨가 정말 좋네요. 이것은 얼마예요? 지하철역이 어디에 있어요? "
      "저는 한국어를 공부하고 있어요. 커피 한 잔 주세요. 내일 같이 영화 보러 갈까요? 주말에 뭐 했어요? "
      "천천히 말씀해 주시겠어요? 감사합니다. 안녕히 가세요.\n");
  file.close();
  if (QProcess::execute("espeak-ng", {"-v", "ko", "-f", text, "-w", spoken}) != 0 ||
      QProcess::execute("sox", {spoken, "-r", QString::number(rate), resampled}) != 0)
    return std::nullopt;
  QFile wav(resampled);
  if (!wav.open(QIODevice::ReadOnly)) return std::nullopt;
  const auto pcm = ReadWav(wav.readAll());
  if (!pcm || pcm->channels != 1) return std::nullopt;
  std::vector<std::int16_t> samples(std::size_t(pcm->samples.size() / 2));
  std::memcpy(samples.data(), pcm->samples.constData(), samples.size() * 2);
  return samples;
}

void BM_TrackSpeech(benchmark::State& state) {
  const int rate = int(state.range(0));
  const auto speech = Speech(rate);
  if (!speech) {
    state.SkipWithError("no espeak-ng or sox");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(TrackPitch(*speech, rate));
  state.counters["cpu_per_sound_s"] = benchmark::Counter(
      double(speech->size()) / rate, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TrackSpeech)->Arg(16000)->Arg(22050)->Arg(44100)->Arg(48000)->Unit(benchmark::kMillisecond);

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
