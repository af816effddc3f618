#pragma once
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace orvanta {

// A sound server of the test's own: PulseAudio with one null sink at
// 44.1 kHz, 16-bit stereo, reached through a private socket, and, when asked
// for, a microphone that hears a steady tone (its default source). While it runs,
// PULSE_SERVER of this process points at it, so every sound the process
// plays lands in the sink, and recording its monitor gives the samples
// bit for bit. Every wait is bounded; what did not come about is told by
// error().
class PrivateSoundServer {
 public:
  enum class Microphone { None, Tone };
  // The tone the microphone hears, a sine at full scale / 10 (that source's
  // fixed amplitude).
  static constexpr int kToneHz = 440;

  explicit PrivateSoundServer(Microphone microphone = Microphone::None);
  ~PrivateSoundServer();
  PrivateSoundServer(const PrivateSoundServer&) = delete;
  PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

  bool running() const { return running_; }
  // Why the server or the recorder is not there, for a failing test.
  QString error() const { return error_; }

  // Records the sink from now until stopRecording(); returns the raw
  // interleaved s16le samples heard meanwhile. False, with error(), when
  // the recorder did not start delivering samples.
  bool startRecording();
  QByteArray stopRecording();
  // The bytes recorded so far: at a moment taken right after, the sink has
  // played up to that byte of the recording (and the recorder's 10 ms more).
  qint64 recordedBytes() const;

  // Mutes or unmutes the microphone, as the desktop's sound settings do.
  bool muteMicrophone(bool muted);

  // Stops the server where it stands, as a hung one would: connections stay
  // open but nothing is taken or answered any more.
  void freeze();
  // Ends the server at once, as a crash would; its clients are cut off.
  void kill();

 private:
  QString address() const;

  QTemporaryDir dir_;
  QProcess server_;
  QProcess recorder_;
  QByteArray previousServer_;
  bool running_ = false;
  QString error_;
};

// The sample bytes of a PCM WAV file (its "data" chunk).
QByteArray WavSamples(const QString& path);

// True when `needle` occurs in `haystack` at a whole-frame offset.
bool ContainsSamples(const QByteArray& haystack, const QByteArray& needle);

// True when every sample is zero.
bool IsSilent(const QByteArray& samples);

// The strength of `hz` in mono 16-bit `samples` at `rate`, relative to the
// samples' whole power: near 1 for a pure tone of that pitch, near 0 for
// silence or another pitch (a Goertzel filter).
double ToneShare(const QByteArray& samples, int rate, double hz);

// The first channel of interleaved 16-bit stereo samples.
QByteArray LeftChannel(const QByteArray& stereo);

}  // namespace orvanta
