// Reading a 3-minute page of MP3 stream sound (44.1 kHz stereo, 128 kbit/s,
// as ffmpeg writes a lesson's movie) into phrases: the work the window
// hands to a thread of its own when the page shows.
#include <benchmark/benchmark.h>

#include <QProcess>
#include <QTemporaryDir>

#include "platform/media/page_phrases_reader.h"

namespace orvanta {
namespace {

// Phrases of 1.5 to 3.5 s of tones with 0.4 s pauses.
QString ThreeMinutePage(const QTemporaryDir& dir) {
  const QString file = dir.filePath("page.swf");
  QProcess ffmpeg;
  ffmpeg.start("ffmpeg",
               {"-loglevel", "error", "-f", "lavfi", "-i",
                "aevalsrc='0.3*sin(2*PI*(300+50*floor(t/3))*t)*gt(mod(t,3)-mod(floor(t/3),3)/2,0.4)':s=44100:d=180",
                "-ac", "2", "-c:a", "libmp3lame", "-b:a", "128k", "-f", "swf", file});
  ffmpeg.waitForFinished(120000);
  return ffmpeg.exitCode() == 0 ? file : QString();
}

void BM_ReadThreeMinutePageIntoPhrases(benchmark::State& state) {
  QTemporaryDir dir;
  const QString page = ThreeMinutePage(dir);
  if (page.isEmpty()) {
    state.SkipWithError("ffmpeg could not make the page");
    return;
  }
  std::size_t phrases = 0;
  for (auto _ : state) {
    const PagePhrases read = ReadPagePhrases(page);
    if (read.sound.status != PageSound::Status::Read) state.SkipWithError(read.sound.why.c_str());
    phrases = read.phrases.size();
    benchmark::DoNotOptimize(read);
  }
  state.counters["phrases"] = double(phrases);
}
BENCHMARK(BM_ReadThreeMinutePageIntoPhrases)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace orvanta
