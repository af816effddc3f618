/*
 * Runs a PulseAudio process inside a temporary folder and points this process's PULSE_SERVER at
 * its socket, so sounds played here end in a null sink whose monitor parec records into a file.
 * The constructor returns only when the server answers or has failed, and the destructor puts the
 * old environment back. The free functions below then examine the recorded bytes: exact samples,
 * silence, or the strength of one pitch.
 */
#include "tests/support/private_sound_server.h"

#include <signal.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <functional>

namespace orvanta {

namespace {
constexpr int kFrameBytes = 4;  // 16-bit stereo
// Starting the server and its tools takes well under a second on an idle
// machine; these limits leave room for a busy one.
constexpr int kStartMs = 15000;
constexpr int kToolMs = 10000;

// The condition is asked before the deadline is looked at, so it runs at least once. One slow call
// can outlast the limit.
bool WaitFor(const std::function<bool()>& done, int milliseconds) {
  QDeadlineTimer deadline(milliseconds);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QThread::msleep(10);
  }
  return true;
}

// Runs a tool to its end, at most kToolMs; true when it succeeded.
bool Succeeds(const QString& program, const QStringList& args) {
  QProcess tool;
  tool.setStandardOutputFile(QProcess::nullDevice());
  tool.setStandardErrorFile(QProcess::nullDevice());
  tool.start(program, args);
  if (!tool.waitForFinished(kToolMs)) {
    // The second wait lets the killed tool be reaped before its QProcess is destroyed.
    tool.kill();
    tool.waitForFinished(kToolMs);
    return false;
  }
  return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}
}  // namespace

PrivateSoundServer::PrivateSoundServer(Microphone microphone) {
  // qgetenv gives a null array for an unset variable and an empty one for a variable set to
  // nothing; the destructor relies on that difference.
  previousServer_ = qgetenv("PULSE_SERVER");
  const QString socket = dir_.filePath("native");
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Home and runtime folder both lie in the temporary folder, so the server meets neither the
  // user's configuration nor the files of the user's own server.
  env.insert("HOME", dir_.path());
  env.insert("XDG_RUNTIME_DIR", dir_.path());
  env.remove("PULSE_SERVER");
  server_.setProcessEnvironment(env);
  server_.setStandardOutputFile(QProcess::nullDevice());
  server_.setStandardErrorFile(dir_.filePath("server.log"));
  // With -n no default script is loaded, so just the modules named here exist. The idle time of -1
  // keeps the server up while no client is connected.
  QStringList args = {"-n",
                      "--daemonize=no",
                      "--exit-idle-time=-1",
                      "--use-pid-file=no",
                      "--disallow-exit=no",
                      "-L",
                      "module-null-sink sink_name=cues rate=44100 channels=2 format=s16le norewinds=1",
                      "-L",
                      "module-native-protocol-unix socket=" + socket + " auth-anonymous=1"};
  if (microphone == Microphone::Tone)
    args << "-L" << QStringLiteral("module-sine-source source_name=microphone rate=44100 frequency=%1").arg(kToneHz);
  server_.start("pulseaudio", args);
  if (!server_.waitForStarted(kStartMs)) {
    error_ = "pulseaudio did not start: " + server_.errorString();
    return;
  }
  qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
  // A started process does not yet listen on its socket, so pactl is run again and again until one
  // call gets an answer.
  running_ = WaitFor([&] { return Succeeds("pactl", {"--server=" + address(), "info"}); }, kStartMs);
  if (!running_) {
    error_ = QStringLiteral("the private sound server did not answer on %1 within %2 ms").arg(socket).arg(kStartMs);
    return;
  }
  if (microphone == Microphone::Tone &&
      !Succeeds("pactl", {"--server=" + address(), "set-default-source", "microphone"})) {
    error_ = "the tone could not be made the default source";
    // The server process itself still runs here; the destructor goes by the process state, not by
    // this flag, and ends it.
    running_ = false;
  }
}

QString PrivateSoundServer::address() const {
  return "unix:" + dir_.filePath("native");
}

// The source "microphone" is loaded only for Microphone::Tone; without it pactl fails and this
// returns false.
bool PrivateSoundServer::muteMicrophone(bool muted) {
  return Succeeds("pactl", {"--server=" + address(), "set-source-mute", "microphone", muted ? "1" : "0"});
}

PrivateSoundServer::~PrivateSoundServer() {
  recorder_.kill();
  recorder_.waitForFinished(2000);
  if (server_.state() != QProcess::NotRunning) {
    server_.terminate();
    // A server stopped by freeze() does not act on the request to terminate, but SIGKILL ends a
    // stopped process too.
    if (!server_.waitForFinished(3000)) server_.kill();
    server_.waitForFinished(2000);
  }
  if (previousServer_.isNull())
    qunsetenv("PULSE_SERVER");
  else
    qputenv("PULSE_SERVER", previousServer_);
}

// SIGSTOP cannot be caught or ignored. The process still exists afterwards, so running() stays
// true.
void PrivateSoundServer::freeze() {
  ::kill(static_cast<pid_t>(server_.processId()), SIGSTOP);
}

void PrivateSoundServer::kill() {
  server_.kill();
  server_.waitForFinished(kToolMs);
  running_ = false;
}

bool PrivateSoundServer::startRecording() {
  const QString capture = dir_.filePath("capture.raw");
  // Without this, the data of an earlier recording would satisfy the size check below before the
  // new recorder delivers anything.
  QFile::remove(capture);
  recorder_.setStandardOutputFile(capture);
  recorder_.setStandardErrorFile(QProcess::nullDevice());
  // Format, rate and channel count equal those of the null sink, so the samples need no conversion
  // on their way to the file.
  recorder_.start(
      "parec", {"-d", "cues.monitor", "--format=s16le", "--rate=44100", "--channels=2", "--raw", "--latency-msec=10"});
  if (!recorder_.waitForStarted(kStartMs)) {
    error_ = "parec did not start: " + recorder_.errorString();
    return false;
  }
  // The null sink's monitor streams silence while idle, so data flowing means
  // the recorder is live.
  if (!WaitFor([&] { return QFile(capture).size() > 0; }, kStartMs)) {
    error_ = QStringLiteral("the recorder delivered no samples of the sink within %1 ms").arg(kStartMs);
    return false;
  }
  return true;
}

qint64 PrivateSoundServer::recordedBytes() const {
  return QFileInfo(dir_.filePath("capture.raw")).size();
}

QByteArray PrivateSoundServer::stopRecording() {
  recorder_.terminate();
  // The file is read only after the recorder has been given time to end, by request or else by
  // force, so that it no longer grows.
  if (!recorder_.waitForFinished(3000)) recorder_.kill();
  recorder_.waitForFinished(3000);
  QFile capture(dir_.filePath("capture.raw"));
  if (!capture.open(QIODevice::ReadOnly)) return {};
  QByteArray samples = capture.readAll();
  // The recorder may end in the middle of a frame: 4099 bytes are cut to 4096.
  samples.truncate(samples.size() - samples.size() % kFrameBytes);
  return samples;
}

QByteArray WavSamples(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray wav = file.readAll();
  // RIFF header, then chunks of id + little-endian size.
  for (qsizetype at = 12; at + 8 <= wav.size();) {
    // The walk began at byte 12, behind "RIFF", the file size and "WAVE". The size field follows
    // the four bytes of the chunk's id.
    const quint32 size = qFromLittleEndian<quint32>(wav.constData() + at + 4);
    if (wav.mid(at, 4) == "data") return wav.mid(at + 8, size);
    // Chunks are padded to an even length: one of 5 bytes takes 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  return {};
}

bool ContainsSamples(const QByteArray& haystack, const QByteArray& needle) {
  // The search goes on one byte after a misaligned match, not behind it, since an aligned match
  // may overlap it.
  for (qsizetype at = haystack.indexOf(needle); at >= 0; at = haystack.indexOf(needle, at + 1))
    if (at % kFrameBytes == 0) return true;
  return false;
}

// No samples at all count as silent too.
bool IsSilent(const QByteArray& samples) {
  return std::all_of(samples.begin(), samples.end(), [](char b) { return b == 0; });
}

double ToneShare(const QByteArray& samples, int rate, double hz) {
  const qsizetype n = samples.size() / 2;
  if (n == 0) return 0;
  // The filter's one constant for the pitch sought: for 440 Hz at a rate of 44100 it is about
  // 1.996.
  const double coefficient = 2 * std::cos(2 * M_PI * hz / rate);
  double previous = 0, beforePrevious = 0, power = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const double x = qFromLittleEndian<qint16>(samples.constData() + 2 * i);
    const double s = x + coefficient * previous - beforePrevious;
    beforePrevious = previous;
    previous = s;
    power += x * x;
  }
  // The last two filter states are enough to give the squared strength of the pitch; no phase is
  // needed. Dividing it by power * n / 2 gives 1 for a pure sine, whatever its amplitude.
  const double tone = previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
  // A pure sine of amplitude A gives tone = (A n / 2)^2 and power = A^2 n / 2.
  return power == 0 ? 0 : tone / (power * n / 2);
}

QByteArray LeftChannel(const QByteArray& stereo) {
  QByteArray left;
  left.reserve(stereo.size() / 2);
  // Takes the first two bytes of each frame and drops an incomplete last one: 10 bytes of stereo
  // give 4 bytes, in the mono form that ToneShare() takes.
  for (qsizetype at = 0; at + kFrameBytes <= stereo.size(); at += kFrameBytes) left.append(stereo.constData() + at, 2);
  return left;
}

}  // namespace orvanta
