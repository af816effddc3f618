// Recording and playing takes through a real sound server: a private
// PulseAudio whose microphone hears a steady tone, and whose sink's monitor
// is the ear.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <cmath>

#include "platform/voice/audio_take_playback.h"
#include "platform/voice/audio_voice_input.h"
#include "platform/voice/wav_pcm.h"
#include "tests/support/private_sound_server.h"

namespace orvanta {
namespace {

constexpr int kWaitMs = 30000;  // generous: the machine may be busy
constexpr int kBytesPerMs16k = 32;

// Runs the event loop until `done` or kWaitMs.
bool RunUntil(const std::function<bool()>& done) {
  QDeadlineTimer deadline(kWaitMs);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(5);
  }
  return true;
}

void RunFor(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(5);
  }
}

// Mono 16-bit samples cut into windows of `ms` at `rate`.
QList<QByteArray> Windows(const QByteArray& samples, int rate, int ms) {
  QList<QByteArray> windows;
  const qsizetype size = qsizetype{rate} * ms / 1000 * 2;
  for (qsizetype at = 0; at + size <= samples.size(); at += size) windows << samples.mid(at, size);
  return windows;
}

// An input that has been delivering long enough to hold a whole lead.
struct ReadyInput {
  // Ends the take and waits for its samples.
  QByteArray EndTake() {
    std::optional<QByteArray> take;
    input.EndTake([&](const QByteArray& samples) { take = samples; });
    return RunUntil([&] { return take.has_value(); }) ? *take : QByteArray();
  }

  AudioVoiceInput input;
  int levels = 0;
  std::optional<VoiceFault> fault;

  ReadyInput() {
    input.SetEvents({.Level = [this](double) { ++levels; }, .Fault = [this](VoiceFault f) { fault = f; }});
  }
  bool Open() {
    VoiceFault openFault{};
    if (!input.Open(&openFault)) {
      fault = openFault;
      return false;
    }
    // Two blocks of samples: the input is live and its lead is full (the
    // tone's source hands its samples on in blocks of 2 s).
    return RunUntil([&] { return levels >= 2; });
  }
};

class VoiceSoundTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.running()) << server.error().toStdString(); }
  PrivateSoundServer server{PrivateSoundServer::Microphone::Tone};
};

TEST_F(VoiceSoundTest, ATakeHoldsTheToneAtItsPitchForAsLongAsItRan) {
  ReadyInput ready;
  ASSERT_TRUE(ready.Open()) << "the input did not deliver samples";
  QElapsedTimer ran;
  ran.start();
  ready.input.StartTake();
  RunFor(1500);
  const qint64 ranMs = ran.elapsed();
  const QByteArray take = ready.EndTake();
  ASSERT_FALSE(ready.fault);

  // The take reaches back before its start, so nothing said right at the
  // key is lost, and holds the whole time it ran.
  const qint64 takeMs = take.size() / kBytesPerMs16k;
  EXPECT_GE(takeMs, ranMs + 150) << "take of " << takeMs << " ms for " << ranMs << " ms of recording";
  EXPECT_LE(takeMs, ranMs + 260) << "take of " << takeMs << " ms for " << ranMs << " ms of recording";
  // The tone in every 50 ms of it, at its pitch: no gap, no other pitch.
  const QList<QByteArray> windows = Windows(take, ready.input.SampleRate(), 50);
  for (qsizetype i = 0; i < windows.size(); ++i) {
    const double share = ToneShare(windows[i], ready.input.SampleRate(), PrivateSoundServer::kToneHz);
    ASSERT_GT(share, 0.8) << "window " << i << " of the take holds " << share << " of the tone";
  }
  EXPECT_LT(ToneShare(take, ready.input.SampleRate(), PrivateSoundServer::kToneHz * 1.2), 0.05);
}

TEST_F(VoiceSoundTest, AMutedMicrophoneGivesSilence) {
  ReadyInput ready;
  ASSERT_TRUE(ready.Open());
  ASSERT_TRUE(server.muteMicrophone(true));
  // Samples heard before the mute may still be on their way (up to a block
  // of 2 s); the end of a take made after them is silent.
  const int levels = ready.levels;
  ASSERT_TRUE(RunUntil([&] { return ready.levels >= levels + 2; }));
  ready.input.StartTake();
  RunFor(500);
  const QByteArray take = ready.EndTake();
  ASSERT_FALSE(take.isEmpty());
  EXPECT_TRUE(IsSilent(take.right(take.size() / 2)));
}

TEST_F(VoiceSoundTest, ASoundServerThatGoesAwayIsTold) {
  ReadyInput ready;
  ASSERT_TRUE(ready.Open());
  ready.input.StartTake();
  server.kill();
  ASSERT_TRUE(RunUntil([&] { return ready.fault.has_value(); })) << "no fault came";
  EXPECT_EQ(*ready.fault, VoiceFault::ServerGone);
  EXPECT_FALSE(ready.input.IsOpen());
}

TEST_F(VoiceSoundTest, ThePlaybackReachesTheSink) {
  constexpr int kRate = 16000;
  constexpr int kHz = 660;
  constexpr int kMs = 800;
  QByteArray samples(kRate * kMs / 1000 * 2, '\0');
  for (int i = 0; i < kRate * kMs / 1000; ++i)
    qToLittleEndian(static_cast<qint16>(8000 * std::sin(2 * M_PI * kHz * i / kRate)), samples.data() + 2 * i);
  QTemporaryDir dir;
  const QString path = dir.filePath("take.wav");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(WavFile({.sampleRate = kRate, .channels = 1, .samples = samples}));
  file.close();

  ASSERT_TRUE(server.startRecording()) << server.error().toStdString();
  AudioTakePlayback playback;
  ASSERT_TRUE(playback.Play(path));
  // The take and the sound server's buffers, with room for a busy machine.
  RunFor(kMs + 3000);
  const QByteArray heard = LeftChannel(server.stopRecording());

  // The windows of 20 ms at the sink's 44.1 kHz that hold the take's pitch
  // add up to the take's length.
  int toneMs = 0;
  for (const QByteArray& window : Windows(heard, 44100, 20))
    if (ToneShare(window, 44100, kHz) > 0.8) toneMs += 20;
  EXPECT_GE(toneMs, kMs - 60);
  EXPECT_LE(toneMs, kMs + 40);
}

TEST(VoiceWithoutMicrophoneTest, NoInputDeviceIsTold) {
  PrivateSoundServer server(PrivateSoundServer::Microphone::None);
  ASSERT_TRUE(server.running()) << server.error().toStdString();
  AudioVoiceInput input;
  VoiceFault fault = VoiceFault::ServerGone;
  EXPECT_FALSE(input.Open(&fault));
  EXPECT_EQ(fault, VoiceFault::NoDevice);
}

TEST(VoiceWithoutMicrophoneTest, APlaybackWithoutAFileIsRefused) {
  AudioTakePlayback playback;
  EXPECT_FALSE(playback.Play(QStringLiteral("/nonexistent/take.wav")));
}

}  // namespace
}  // namespace orvanta
