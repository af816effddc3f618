// orvanta-study pitch: the contour of WAV files, good and bad.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>
#include <numbers>

#include "platform/voice/wav_pcm.h"
#include "tests/tools/study/study_command_run.h"

namespace orvanta {
namespace {

// Checks the pitch command from outside, as a separate process. The tests synthesise WAV files,
// run the command on them and read its exit code, output and error text. Tone builds the sounds in
// memory, the fixture writes them into a folder of the test's own, and the expected pitch is the
// frequency the tone was made with. Good input gives a line or JSON object for each frame; refused
// input gives exit code 2, one error line and no output.
CommandRun Study(const QStringList& arguments) {
  return RunStudyCommand(arguments);
}

// A tone of `hz` (0: silence) in every channel, as 16-bit PCM WAV.
QByteArray Tone(double hz, double seconds, int rate, int channels = 1) {
  // The samples start empty and are filled below as interleaved little-endian bytes, the order
  // 16-bit WAV data has.
  WavPcm pcm{rate, channels, {}};
  for (int i = 0; i < int(seconds * rate); ++i) {
    // The peak of 12000 stays well within the 32767 a qint16 can hold. With hz 0 the sine is 0
    // throughout, so silence needs no branch of its own.
    const auto value = qint16(std::lround(12000 * std::sin(2 * std::numbers::pi * hz * i / rate)));
    char bytes[2];
    qToLittleEndian(value, bytes);
    for (int c = 0; c < channels; ++c) pcm.samples.append(bytes, 2);
  }
  return WavFile(pcm);
}

class PitchCommandTest : public testing::Test {
 protected:
  QString Write(const QString& name, const QByteArray& bytes) { return WriteTestFile(dir_, name, bytes); }
  QTemporaryDir dir_;
};

TEST_F(PitchCommandTest, PrintsTheContourOfAnyRateAndChannelsWithoutRecords) {
  struct Good {
    const char* what;
    QByteArray wav;
    double f0;  // every frame's; 0: unvoiced
    int frames;
  } cases[] = {
      {"a tone, 16 kHz mono", Tone(220, 1, 16000), 220, 97},
      {"a tone, 44.1 kHz stereo", Tone(150, 0.5, 44100, 2), 150, 47},
      {"silence", Tone(0, 0.5, 22050), 0, 47},
      {"shorter than the window", Tone(220, 0.03, 16000), 0, 0},
  };
  for (const Good& c : cases) {
    // Each case overwrites the same good.wav, since opening a file write-only truncates it.
    const QString wav = Write("good.wav", c.wav);
    // No records file exists, and none is made.
    const CommandRun run = Study({"--db", dir_.filePath("none.sqlite"), "pitch", wav});
    EXPECT_EQ(run.exitCode, 0) << c.what << ": " << run.err.toStdString();
    EXPECT_EQ(run.err, "") << c.what;
    const QStringList lines = run.out.split('\n');
    // Splitting "a\nb\n" gives three parts, the last one empty. With no frames the output is empty
    // and still splits into one empty part, so frames + 1 holds for 0 as well.
    EXPECT_EQ(lines.size(), c.frames + 1) << c.what;  // and the empty one after the last newline
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
      const QStringList fields = lines[i].split('\t');
      ASSERT_EQ(fields.size(), 2) << c.what << ": " << lines[i].toStdString();
      // Frames are 10 ms apart. The tolerance leaves the first one anywhere from 0.014 to 0.026 s,
      // because the exact centre may differ with the sample rate.
      EXPECT_NEAR(fields[0].toDouble(), 0.02 + 0.01 * double(i), 0.006) << c.what;
      if (c.f0 == 0) {
        EXPECT_EQ(fields[1], "-") << c.what << " at " << fields[0].toStdString();
      } else {
        EXPECT_NEAR(fields[1].toDouble(), c.f0, 0.05) << c.what << " at " << fields[0].toStdString();
      }
    }
  }
  // The command was given this path as --db in every case, so a pitch run that opened the records
  // would have left the file here.
  EXPECT_FALSE(QFile::exists(dir_.filePath("none.sqlite")));
}

TEST_F(PitchCommandTest, JsonHasTimesAndNullWhereUnvoiced) {
  QByteArray wav = Tone(0, 0.3, 16000);
  const QByteArray tone = Tone(300, 0.3, 16000);
  // Skips the tone's own 44-byte header, so that its samples follow the silence directly.
  wav.append(tone.mid(44));
  // The header still gives the length of the silence alone. Each half is 4800 samples or 9600
  // bytes, so the data size at offset 40 becomes 19200 and the RIFF size at offset 4 becomes
  // 19236. Without this the tone would lie outside the data chunk.
  qToLittleEndian(quint32(wav.size() - 44), wav.data() + 40);
  qToLittleEndian(quint32(wav.size() - 8), wav.data() + 4);
  const CommandRun run = Study({"pitch", "--json", Write("half.wav", wav)});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QJsonArray frames = QJsonDocument::fromJson(run.out.toUtf8()).array();
  ASSERT_EQ(frames.size(), 56);
  EXPECT_DOUBLE_EQ(frames.first()["t"].toDouble(), 0.025) << "the frames centred on the sound";
  EXPECT_TRUE(frames.first()["f0"].isNull());
  EXPECT_NEAR(frames.last()["f0"].toDouble(), 300, 0.05);
}

TEST_F(PitchCommandTest, WhatIsNoReadablePcmWavIsRefusedWithExitCode2) {
  const QString floatWav = dir_.filePath("float.wav"), byteWav = dir_.filePath("8bit.wav");
  ASSERT_EQ(QProcess::execute("sox", {"-n", "-r", "16000", "-e", "floating-point", "-b", "32", floatWav, "synth", "0.5",
                                      "sine", "200"}),
            0);
  ASSERT_EQ(QProcess::execute("sox", {"-n", "-r", "16000", "-b", "8", byteWav, "synth", "0.5", "sine", "200"}), 0);
  const QByteArray good = Tone(200, 0.5, 16000);
  // A file too large to read whole, sparse: its length is all it has.
  QFile huge(Write("huge.wav", good));
  ASSERT_TRUE(huge.resize(qint64(129) << 20));
  // Puts the 8-byte data chunk header before the 24-byte format chunk. Its size, now at offset 16,
  // is set to 0 so that a reader stepping over the empty data chunk lands on the format chunk.
  QByteArray dataFirst = good.left(12) + good.mid(36, 8) + good.mid(12, 24);
  qToLittleEndian(quint32(0), dataFirst.data() + 16);
  struct Bad {
    const char* what;
    QStringList arguments;
    QString says;
  } cases[] = {
      {"no such file", {"pitch", dir_.filePath("none.wav")}, "none.wav: No such file"},
      {"a folder", {"pitch", dir_.path()}, dir_.path()},
      {"text", {"pitch", Write("text.wav", "hello, this is not a sound\n")}, "not a RIFF WAVE file"},
      {"32-bit float", {"pitch", floatWav}, "not 16-bit PCM (format 3, 32 bits a sample)"},
      {"8-bit", {"pitch", byteWav}, "not 16-bit PCM (format 1, 8 bits a sample)"},
      {"a cut file", {"pitch", Write("cut.wav", good.left(good.size() / 2))}, "runs past the end of the file"},
      {"data before the format", {"pitch", Write("first.wav", dataFirst)}, "data chunk before the format chunk"},
      {"too large", {"pitch", huge.fileName()}, "huge.wav: larger than 128 MiB, too large to read"},
      {"no file named", {"pitch"}, "pitch needs one FILE"},
      {"two files named", {"pitch", "a.wav", "b.wav"}, "pitch needs one FILE"},
  };
  for (const Bad& c : cases) {
    const CommandRun run = Study(c.arguments);
    EXPECT_EQ(run.exitCode, 2) << c.what;
    EXPECT_EQ(run.out, "") << c.what;
    EXPECT_EQ(run.err.count('\n'), 1) << c.what << ": " << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(c.says)) << c.what << ": " << run.err.toStdString();
  }
}

}  // namespace
}  // namespace orvanta
