// One run of the real program, timed from outside as a user sees it: the
// launch to the window painted and to the intro movie's first frame, a
// click on a mode command to the new movie's first frame, and the memory
// of the process tree after start-up and after many page changes. Prints
// one "name value" line per figure.
//
//   e2e_timings <program folder> [page changes (default 100)] [--video]
//
// With --video the lesson-text pages are talking-head lessons: each movie
// holds video frames and an MP3 stream (a tone), in the colour of the test
// movie it stands in for, so that the page turns of such a course are
// measured (memory above all).
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/e2e/timing_figures.h"
#include "tests/support/process_tree.h"
#include "tests/support/program_under_test.h"
#include "tests/support/test_content.h"

namespace {

using namespace orvanta::e2e;

constexpr int kPollMs = 2;
constexpr int kSettleMs = 3000;  // lets the web engine finish what a change started before memory is read

struct Step {
  const char* button;
  const char* movie;
};

// Milliseconds from the click (xdotool's press) to the movie's first frame,
// or -1. The pointer leaves the button once the movie shows.
qint64 TimeClick(ProgramUnderTest& program, const Step& step) {
  if (!program.Approach(step.button)) return -1;
  QElapsedTimer clicked;
  clicked.start();
  if (!program.Press()) return -1;
  if (!WaitUntil([&] { return program.MovieShowing() == step.movie; }, kMovieTimeoutMs, kPollMs)) return -1;
  const qint64 ms = clicked.elapsed();
  return program.Leave() ? ms : -1;
}

// Replaces the lesson-text movies of the program folder by movies with video
// frames and an MP3 stream, each in its test movie's colour and on one stage.
bool MakeVideoLessons(const ProgramUnderTest& program) {
  for (const TestMovie& movie : TestMovies()) {
    if (!movie.name.startsWith("1/kewen/")) continue;
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-nostdin",
                            "-y",
                            "-loglevel",
                            "error",
                            "-f",
                            "lavfi",
                            "-i",
                            "color=c=" + movie.colour.name() + ":s=376x276:d=4:r=12",
                            "-f",
                            "lavfi",
                            "-i",
                            "sine=frequency=440:duration=4",
                            "-c:v",
                            "flv",
                            "-c:a",
                            "libmp3lame",
                            "-ar",
                            "44100",
                            "-f",
                            "swf",
                            program.Folder().file("movie/" + movie.name)});
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0) return false;
  }
  return true;
}

void Print(const char* name, double value) {
  std::printf("%s %.1f\n", name, value);
}

int Fail(const char* what, const ProgramUnderTest& program) {
  std::fprintf(stderr, "%s\n%s\n", what, qPrintable(program.Error()));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  const bool video = args.contains("--video");
  QStringList positional = args;
  positional.removeAll("--video");
  if (positional.size() < 2) {
    std::fprintf(stderr, "usage: e2e_timings <program folder> [page changes] [--video]\n");
    return 2;
  }
  const int pageChanges = positional.size() > 2 ? positional[2].toInt() : 100;

  ProgramUnderTest program(positional[1]);
  if (!program.ok()) return Fail("cannot set up the program folder", program);
  if (video && !MakeVideoLessons(program)) return Fail("ffmpeg could not make the video lessons", program);
  program.WriteSettings(CourseSettings("3", "3"));
  if (!program.Start()) return Fail("the window did not appear", program);
  Print("window_shown_ms", static_cast<double>(program.MsToWindow()));
  if (!WaitUntil([&] { return program.MovieShowing() == "head.swf"; }, kFirstFrameTimeoutMs, kPollMs))
    return Fail("the intro movie did not play", program);
  Print("intro_first_frame_ms", static_cast<double>(program.MsSinceLaunch()));
  QThread::msleep(kSettleMs);
  Print("pss_after_start_mib", TreePssKiB(program.Pid()) / 1024.0);
  Print("pss_program_process_after_start_mib", PssKiB(program.Pid()) / 1024.0);

  // Each mode command from another mode: the intro movie, then the mode's movie.
  const Step modes[] = {{"kewenbtn", "1/kewen/1.swf"}, {"cizubtn", "1/danci/1.swf"}, {"quanwenbtn", "1/quanwen.swf"}};
  std::vector<qint64> modeTimes;
  for (int round = 0; round < 3; ++round) {
    for (const Step& step : modes) {
      const qint64 ms = TimeClick(program, step);
      if (ms < 0) return Fail("a mode command did not show its movie", program);
      modeTimes.push_back(ms);
    }
  }
  Print("mode_click_to_frame_median_ms", Median(modeTimes));
  Print("mode_click_to_frame_max_ms", static_cast<double>(*std::max_element(modeTimes.begin(), modeTimes.end())));

  // Page changes back and forth over three lesson-text pages.
  if (TimeClick(program, {"kewenbtn", "1/kewen/1.swf"}) < 0) return Fail("lesson-text mode did not start", program);
  // After the mode commands, each of which made a new player instance.
  QThread::msleep(kSettleMs);
  Print("pss_before_page_changes_mib", TreePssKiB(program.Pid()) / 1024.0);
  const Step cycle[] = {{"nextbtn", "1/kewen/2.swf"},
                        {"nextbtn", "1/kewen/3.swf"},
                        {"prebtn", "1/kewen/2.swf"},
                        {"prebtn", "1/kewen/1.swf"}};
  std::vector<qint64> pageTimes;
  qint64 worstPssKiB = 0;  // memory at its highest, read after every 10th change
  for (int i = 0; i < pageChanges; ++i) {
    const qint64 ms = TimeClick(program, cycle[i % 4]);
    if (ms < 0) {
      const QString why = QStringLiteral("page change %1 (%2 to %3) did not show its page; the area shows \"%4\"")
                              .arg(i + 1)
                              .arg(cycle[i % 4].button, cycle[i % 4].movie, program.MovieShowing());
      return Fail(qPrintable(why), program);
    }
    pageTimes.push_back(ms);
    // Memory on the way, to see whether it levels off.
    const int done = i + 1;
    if (done % 10 == 0) worstPssKiB = std::max(worstPssKiB, TreePssKiB(program.Pid()));
    if (done == pageChanges || done == 100 || done == 500 || done == 2000) {
      QThread::msleep(kSettleMs);
      Print(qPrintable(QStringLiteral("pss_after_%1_page_changes_mib").arg(done)), TreePssKiB(program.Pid()) / 1024.0);
      // The program's own process (the web engine's browser side) apart from its helpers.
      Print(qPrintable(QStringLiteral("pss_program_process_after_%1_page_changes_mib").arg(done)),
            PssKiB(program.Pid()) / 1024.0);
    }
  }
  Print("pss_worst_during_page_changes_mib", worstPssKiB / 1024.0);
  const size_t tenth = std::max<size_t>(1, pageTimes.size() / 10);
  Print("page_change_median_ms", Median(pageTimes));
  const auto worst = std::max_element(pageTimes.begin(), pageTimes.end());
  Print("page_change_max_ms", static_cast<double>(*worst));
  // Which change it was, to tell a page take-over from a slow moment of the machine.
  Print("page_change_max_at", static_cast<double>(worst - pageTimes.begin() + 1));
  Print("page_changes_over_150ms",
        static_cast<double>(std::count_if(pageTimes.begin(), pageTimes.end(), [](qint64 ms) { return ms > 150; })));
  Print("page_change_first_tenth_median_ms", Median(std::vector<qint64>(pageTimes.begin(), pageTimes.begin() + tenth)));
  Print("page_change_last_tenth_median_ms", Median(std::vector<qint64>(pageTimes.end() - tenth, pageTimes.end())));
  Print("xdotool_start_ms", XdotoolStartMs());
  return 0;
}
