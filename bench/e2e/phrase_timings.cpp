// The phrase keys and the intonation panel of the real program, timed from
// outside as a learner meets them, under openbox with a private sound server
// whose microphone hears a steady tone. Prints one "name value" line per
// figure.
//
//   phrase_timings <program folder> [rounds (default 20)]
//
// The lesson page sounds a short phrase and then a long one (10 s); the
// figures, each the median over the rounds:
//   s_to_heard_ms          S pressed (xdotool started) to the phrase's first
//                          sample at the sink;
//   xdotool_start_ms       what starting xdotool costs, included above;
//   slow_replay_cpu_percent  the program's process tree while Shift+S
//                          plays the long phrase at 0.75x, % of one core;
//   paused_cpu_percent     the same tree with the movie paused, as the control;
//   panel_after_playback_ms  the last sample of a 5 s take's playback at the
//                          sink to the panel on screen with both contours.
// A time at the sink is where its samples fall in a recording of it, placed
// on the wall clock by the bytes recorded at a moment taken; the recorder's
// own latency (10 ms) makes the times at the sink late by as much, so the
// first figure is an upper bound and the last a lower one by that.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "bench/e2e/timing_figures.h"
#include "tests/support/private_sound_server.h"
#include "tests/support/process_tree.h"
#include "tests/support/program_under_test.h"
#include "tests/support/sound_movie.h"
#include "tests/support/test_content.h"
#include "tests/support/window_manager.h"
#include "tests/support/x_display.h"
#include "windows/main/intonation_panel.h"

namespace {

using namespace orvanta;
using namespace orvanta::e2e;

constexpr int kSinkRate = 44100;
constexpr int kFrameBytes = 4;  // 16-bit stereo
constexpr double kLongPhraseSeconds = 10;

// The first and the last sample of mono `samples` from `from` on whose 5 ms
// window is loud; -1 for none.
std::pair<qsizetype, qsizetype> LoudSpan(const QByteArray& samples, qsizetype from) {
  const auto* s = reinterpret_cast<const qint16*>(samples.constData());
  const qsizetype count = samples.size() / 2;
  constexpr qsizetype kWindow = kSinkRate / 200;
  qsizetype first = -1, last = -1;
  for (qsizetype at = std::max<qsizetype>(0, from); at + kWindow <= count; at += kWindow) {
    double power = 0;
    for (qsizetype i = at; i < at + kWindow; ++i) power += double(s[i]) * s[i];
    if (power / kWindow > 500.0 * 500.0) {
      if (first < 0) first = at;
      last = at + kWindow;
    }
  }
  return {first, last};
}

// CPU seconds the process tree of `pid` has used.
double TreeCpuSeconds(pid_t pid) {
  double seconds = 0;
  for (const pid_t process : ProcessTree(pid)) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(process));
    if (!stat.open(QIODevice::ReadOnly)) continue;
    const QList<QByteArray> fields = stat.readAll().split(')').last().trimmed().split(' ');
    seconds += (fields.value(11).toDouble() + fields.value(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
  }
  return seconds;
}

double CpuPercentOver(pid_t pid, int ms) {
  const double before = TreeCpuSeconds(pid);
  QThread::msleep(ms);
  return (TreeCpuSeconds(pid) - before) * 100000.0 / ms;
}

// Whether the window's picture holds both contours of the panel.
bool PanelShows(const QRect& window) {
  const QImage picture = Grab(window);
  const QRgb speaker = IntonationPanel::kSpeakerColour.rgb(), learner = IntonationPanel::kLearnerColour.rgb();
  int speakers = 0, learners = 0;
  for (int y = 0; y < picture.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      speakers += line[x] == speaker;
      learners += line[x] == learner;
    }
  }
  return speakers > 20 && learners > 20;
}

std::optional<double> Failed(const char* why) {
  std::fprintf(stderr, "%s\n", why);
  return std::nullopt;
}

class Timings {
 public:
  Timings(ProgramUnderTest& program, PrivateSoundServer& sound) : program_(program), sound_(sound) { clock_.start(); }

  bool Press(const QString& key) { return program_.PressKeys(program_.Window(), {key}); }

  // Milliseconds from pressing S to the replayed phrase's first sample at the sink.
  std::optional<double> SToHeard() {
    if (!sound_.startRecording()) return Failed(qPrintable(sound_.error()));
    QThread::msleep(300);
    const qint64 recordedAt = clock_.elapsed();
    const qint64 recordedThen = sound_.recordedBytes() / kFrameBytes;
    const qint64 pressedAt = clock_.elapsed();
    if (!Press("s")) return Failed("S was not pressed");
    QThread::msleep(1500);
    const QByteArray heard = LeftChannel(sound_.stopRecording());
    Press("Escape");  // ends the replay of the long phrase
    const qsizetype first = LoudSpan(heard, recordedThen).first;
    if (first < 0) return Failed("S played nothing at the sink");
    return double(recordedAt) + double(first - recordedThen) * 1000 / kSinkRate - double(pressedAt);
  }

  // Milliseconds from the last sample of a 5 s take's playback at the sink
  // to the panel on screen.
  std::optional<double> PanelAfterPlayback() {
    if (!Press("v")) return Failed("V was not pressed");
    QThread::msleep(5000);
    if (!sound_.startRecording()) return Failed(qPrintable(sound_.error()));
    const qint64 recordingFrom = clock_.elapsed();
    const qint64 recordedThen = sound_.recordedBytes() / kFrameBytes;
    if (!Press("v")) return Failed("V was not pressed");
    qint64 shownAt = -1;
    const bool shown = WaitUntil(
        [&] {
          if (!PanelShows(program_.WindowRect())) return false;
          shownAt = clock_.elapsed();
          return true;
        },
        60000, 5);
    if (!shown) return Failed("the panel did not show within a minute");
    QThread::msleep(300);
    const QByteArray heard = LeftChannel(sound_.stopRecording());
    const qsizetype last = LoudSpan(heard, recordedThen).second;
    if (last < 0) return Failed("the take's playback was not heard");
    const double endedAt = recordingFrom + double(last - recordedThen) * 1000 / kSinkRate;
    return double(shownAt) - endedAt;
  }

 private:
  ProgramUnderTest& program_;
  PrivateSoundServer& sound_;
  QElapsedTimer clock_;
};

}  // namespace

namespace {

void Print(const char* name, double value) {
  std::printf("%s %.1f\n", name, value);
  std::fflush(stdout);
}

int Fail(const char* what, const QString& why = {}) {
  std::fprintf(stderr, "%s\n%s\n", what, qPrintable(why));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 2) {
    std::fprintf(stderr, "usage: phrase_timings <program folder> [rounds]\n");
    return 2;
  }
  const int rounds = args.size() > 2 ? std::max(1, args[2].toInt()) : 20;

  WindowManager windowManager;
  if (!windowManager.ok()) return Fail("openbox did not start", windowManager.Error());
  PrivateSoundServer sound(PrivateSoundServer::Microphone::Tone);
  if (!sound.running()) return Fail("the sound server did not start", sound.error());
  QTemporaryDir data;
  ProgramUnderTest program(args[1]);
  if (!program.ok()) return Fail("cannot set up the program folder", program.Error());
  program.SetEnvironment("XDG_DATA_HOME", data.path());
  // A short phrase at 220 Hz, then a long one at 330 Hz, then silence.
  const QByteArray movie = swf::DrawnSoundMovie(
      MovieColour("1/kewen/1.swf"),
      QStringLiteral("aevalsrc='0.5*sin(2*PI*if(lt(t,1.6),220,330)*t)*(between(t,0.5,1.3)+between(t,2.0,%1))'"
                     ":s=44100:d=30")
          .arg(2.0 + kLongPhraseSeconds));
  if (movie.isEmpty()) return Fail("ffmpeg made no movie");
  program.Folder().write("movie/1/kewen/1.swf", movie);
  program.WriteSettings(CourseSettings("3", "3"));
  if (!program.Start()) return Fail("the window did not appear", program.Error());
  if (!WaitUntil([&] { return program.MovieShowing() == "head.swf"; }, kFirstFrameTimeoutMs))
    return Fail("the intro movie did not play", program.Error());
  if (!program.Click("kewenbtn") ||
      !WaitUntil([&] { return program.MovieShowing() == "1/kewen/1.swf"; }, kMovieTimeoutMs))
    return Fail("the lesson page did not show", program.Error());
  // Both phrases heard, the movie's end far.
  QThread::msleep(static_cast<unsigned long>((3.0 + kLongPhraseSeconds) * 1000));

  Timings timings(program, sound);
  std::vector<double> replays;
  for (int round = 0; round < rounds; ++round) {
    const std::optional<double> ms = timings.SToHeard();
    if (!ms) return Fail("S was not timed", program.Error());
    replays.push_back(*ms);
  }
  Print("s_to_heard_ms", Median(replays));
  Print("s_to_heard_max_ms", *std::max_element(replays.begin(), replays.end()));
  Print("xdotool_start_ms", XdotoolStartMs());

  // The movie is paused after the replays: the control first, then the slowed replay.
  QThread::msleep(1000);
  Print("paused_cpu_percent", CpuPercentOver(program.Pid(), 8000));
  if (!timings.Press("shift+s")) return Fail("Shift+S was not pressed");
  QThread::msleep(1000);
  Print("slow_replay_cpu_percent", CpuPercentOver(program.Pid(), 8000));
  timings.Press("Escape");

  std::vector<double> panels;
  for (int round = 0; round < rounds; ++round) {
    const std::optional<double> ms = timings.PanelAfterPlayback();
    if (!ms) {
      Grab(program.WindowRect()).save("/tmp/phrase_timings_fail.png");
      const QStringList records = QDir(data.filePath("orvanta/takes/1/kewen-1")).entryList({"*.pitch.json"});
      return Fail(records.isEmpty() ? "no comparison was kept beside a take" : "the panel did not show after a take",
                  program.Error());
    }
    panels.push_back(*ms);
  }
  Print("panel_after_playback_ms", Median(panels));
  Print("panel_after_playback_max_ms", *std::max_element(panels.begin(), panels.end()));
  return 0;
}
