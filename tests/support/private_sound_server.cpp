#include "tests/support/private_sound_server.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <QtEndian>
#include <algorithm>
#include <functional>

namespace orvanta {

namespace {
constexpr int kFrameBytes = 4;  // 16-bit stereo

bool WaitFor(const std::function<bool()>& done, int milliseconds) {
  QDeadlineTimer deadline(milliseconds);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QThread::msleep(10);
  }
  return true;
}
}  // namespace

PrivateSoundServer::PrivateSoundServer() {
  previousServer_ = qgetenv("PULSE_SERVER");
  const QString socket = dir_.filePath("native");
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", dir_.path());
  env.insert("XDG_RUNTIME_DIR", dir_.path());
  env.remove("PULSE_SERVER");
  server_.setProcessEnvironment(env);
  server_.setStandardOutputFile(QProcess::nullDevice());
  server_.setStandardErrorFile(dir_.filePath("server.log"));
  server_.start("pulseaudio", {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--disallow-exit=no",
                               "-L", "module-null-sink sink_name=cues rate=44100 channels=2 format=s16le norewinds=1",
                               "-L", "module-native-protocol-unix socket=" + socket + " auth-anonymous=1"});
  if (!server_.waitForStarted(5000)) return;
  qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
  running_ = WaitFor([&] { return QProcess::execute("pactl", {"--server=unix:" + socket, "info"}) == 0; }, 10000);
}

PrivateSoundServer::~PrivateSoundServer() {
  recorder_.kill();
  recorder_.waitForFinished(2000);
  server_.terminate();
  if (!server_.waitForFinished(3000)) server_.kill();
  server_.waitForFinished(2000);
  if (previousServer_.isNull())
    qunsetenv("PULSE_SERVER");
  else
    qputenv("PULSE_SERVER", previousServer_);
}

void PrivateSoundServer::startRecording() {
  const QString capture = dir_.filePath("capture.raw");
  QFile::remove(capture);
  recorder_.setStandardOutputFile(capture);
  recorder_.setStandardErrorFile(QProcess::nullDevice());
  recorder_.start(
      "parec", {"-d", "cues.monitor", "--format=s16le", "--rate=44100", "--channels=2", "--raw", "--latency-msec=10"});
  recorder_.waitForStarted(5000);
  // The null sink's monitor streams silence while idle, so data flowing means
  // the recorder is live.
  WaitFor([&] { return QFile(capture).size() > 0; }, 5000);
}

QByteArray PrivateSoundServer::stopRecording() {
  recorder_.terminate();
  recorder_.waitForFinished(3000);
  QFile capture(dir_.filePath("capture.raw"));
  if (!capture.open(QIODevice::ReadOnly)) return {};
  QByteArray samples = capture.readAll();
  samples.truncate(samples.size() - samples.size() % kFrameBytes);
  return samples;
}

QByteArray WavSamples(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray wav = file.readAll();
  // RIFF header, then chunks of id + little-endian size.
  for (qsizetype at = 12; at + 8 <= wav.size();) {
    const quint32 size = qFromLittleEndian<quint32>(wav.constData() + at + 4);
    if (wav.mid(at, 4) == "data") return wav.mid(at + 8, size);
    at += 8 + size + (size & 1);
  }
  return {};
}

bool ContainsSamples(const QByteArray& haystack, const QByteArray& needle) {
  for (qsizetype at = haystack.indexOf(needle); at >= 0; at = haystack.indexOf(needle, at + 1))
    if (at % kFrameBytes == 0) return true;
  return false;
}

bool IsSilent(const QByteArray& samples) {
  return std::all_of(samples.begin(), samples.end(), [](char b) { return b == 0; });
}

}  // namespace orvanta
