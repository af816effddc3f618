// A page's sound read from real movies made here: MP3 and ADPCM streams
// encoded by ffmpeg, MP3 event sounds and PCM definitions written by the
// tests' own SWF writer, each of tones at known times with known pauses.
// What is read is held against what ffmpeg decodes of the same movie.
#include "platform/media/page_sound.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>

#include "platform/media/phrases.h"
#include "tests/support/swf_writer.h"

namespace orvanta {
namespace {

using Status = PageSound::Status;

// Three tones, 440, 550 and 660 Hz, with pauses of 0.4 s between them.
const std::vector<Phrase> kTones{{0.4, 1.4}, {1.8, 2.9}, {3.3, 4.0}};
const QString kTonesSource =
    "aevalsrc='0.5*(sin(2*PI*440*t)*between(t,0.4,1.4)+sin(2*PI*550*t)*between(t,1.8,2.9)+"
    "sin(2*PI*660*t)*between(t,3.3,4.0))':s=%1:d=4.5";

QByteArray Ffmpeg(const QStringList& arguments) {
  QProcess ffmpeg;
  ffmpeg.start("ffmpeg", QStringList{"-loglevel", "error"} + arguments);
  EXPECT_TRUE(ffmpeg.waitForFinished(60000));
  EXPECT_EQ(ffmpeg.exitCode(), 0) << ffmpeg.readAllStandardError().toStdString();
  return ffmpeg.readAllStandardOutput();
}

// The tones, encoded by ffmpeg with `codec` at `rate` into `format`.
QByteArray Encoded(const QString& codec, int rate, const QString& format, int channels = 1) {
  return Ffmpeg({"-f", "lavfi", "-i", kTonesSource.arg(rate), "-ac", QString::number(channels), "-c:a", codec, "-f",
                 format, "-"});
}

// What ffmpeg decodes of `file`, mono at the rate pages are kept at.
std::vector<std::int16_t> FfmpegDecoded(const QByteArray& file) {
  QTemporaryDir dir;
  QFile input(dir.filePath("input"));
  EXPECT_TRUE(input.open(QIODevice::WriteOnly) && input.write(file) == file.size());
  input.close();
  const QByteArray pcm =
      Ffmpeg({"-i", input.fileName(), "-ac", "1", "-ar", QString::number(kPageSoundRate), "-f", "s16le", "-"});
  std::vector<std::int16_t> samples(std::size_t(pcm.size() / 2));
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = qFromLittleEndian<qint16>(pcm.constData() + 2 * i);
  return samples;
}

// The audio tags' payloads of an FLV file, and their format byte (which
// FLV lays out as SWF's sound records do).
struct FlvAudio {
  QList<QByteArray> packets;
  int flags = 0;
};
FlvAudio AudioOf(const QByteArray& flv) {
  FlvAudio audio;
  for (qsizetype at = 9 + 4; at + 11 <= flv.size();) {
    const qsizetype size = qFromBigEndian<quint32>(flv.constData() + at) & 0xffffff;
    if (flv[at] == 8 && size > 1) {
      audio.flags = static_cast<unsigned char>(flv[at + 11]);
      audio.packets << flv.mid(at + 12, size - 1);
    }
    at += 11 + size + 4;
  }
  return audio;
}

// A movie of one stream sound, a block a frame, at `frameRate` in 256ths.
QByteArray StreamMovie(const FlvAudio& audio, int frameRate, int samplesPerBlock) {
  QByteArray tags = swf::SoundStreamHead(audio.flags, samplesPerBlock);
  for (const QByteArray& packet : audio.packets) tags += swf::SoundStreamBlock(packet) + swf::Tag(1, {});
  return swf::MovieOfTags(Qt::white, frameRate, int(audio.packets.size()), tags);
}

PageSound Read(const QByteArray& movie, const std::atomic<bool>* cancelled = nullptr) {
  QBuffer buffer;
  buffer.setData(movie);
  buffer.open(QIODevice::ReadOnly);
  return ReadPageSound(buffer, cancelled);
}

// The highest correlation of `a` with `b` shifted by up to `lag` samples
// either way, over the samples they share.
double Correlation(const std::vector<std::int16_t>& a, const std::vector<std::int16_t>& b, int lag) {
  double best = -1;
  for (int shift = -lag; shift <= lag; ++shift) {
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = std::size_t(std::max(0, -shift)); i < a.size() && i + shift < b.size(); ++i) {
      const double x = a[i], y = b[i + shift];
      ab += x * y;
      aa += x * x;
      bb += y * y;
    }
    if (aa > 0 && bb > 0) best = std::max(best, ab / std::sqrt(aa * bb));
  }
  return best;
}

void ExpectPhrasesAt(const PageSound& sound, const std::vector<Phrase>& expected) {
  const std::vector<Phrase> found = FindPhrases(sound.samples, kPageSoundRate);
  ASSERT_EQ(found.size(), expected.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    SCOPED_TRACE("phrase " + std::to_string(i + 1));
    EXPECT_NEAR(found[i].start, expected[i].start, 0.030);
    EXPECT_NEAR(found[i].end, expected[i].end, 0.030);
  }
}

TEST(PageSoundTest, AnMp3StreamMadeByFfmpegReadsAsFfmpegDecodesIt) {
  const QByteArray movie = Encoded("libmp3lame", 44100, "swf");
  const PageSound sound = Read(movie);
  ASSERT_EQ(sound.status, Status::Read) << sound.why;
  EXPECT_GE(Correlation(sound.samples, FfmpegDecoded(movie), 256), 0.99);
  ExpectPhrasesAt(sound, kTones);
}

TEST(PageSoundTest, AnAdpcmStreamReadsAsFfmpegDecodesIt) {
  // 44.1 kHz stereo, a packet of 4096 sample frames a frame: 10.77 frames a
  // second.
  const FlvAudio audio = AudioOf(Encoded("adpcm_swf", 44100, "flv", 2));
  ASSERT_GT(audio.packets.size(), 40);
  const QByteArray movie = StreamMovie(audio, 44100 * 256 / 4096, 4096);
  const PageSound sound = Read(movie);
  ASSERT_EQ(sound.status, Status::Read) << sound.why;
  EXPECT_GE(Correlation(sound.samples, FfmpegDecoded(movie), 256), 0.99);
  ExpectPhrasesAt(sound, kTones);
}

// MP3 sounds the movie starts itself: one on the root timeline at 0.5 s,
// one in a sprite on its first frame, the sprite placed at 2.25 s; and
// a stop of the first one at 1.2 s.
TEST(PageSoundTest, Mp3EventSoundsSoundWhereTheirFramesAreUntilStopped) {
  const QByteArray mp3 = Ffmpeg({"-f", "lavfi", "-i", "sine=frequency=440:duration=1:sample_rate=44100", "-c:a",
                                 "libmp3lame", "-write_xing", "0", "-id3v2_version", "0", "-f", "mp3", "-"});
  constexpr int kMp3Mono44k16 = 2 << 4 | 3 << 2 | 2;
  QList<QByteArray> frames(48);  // at 12 frames a second
  frames[0] = swf::DefineSound(1, kMp3Mono44k16, 44100, swf::U16(0) + mp3) + swf::Sprite(2, swf::StartSound(1));
  frames[6] += swf::StartSound(1);
  frames[15] += swf::StartSound(1, true);
  frames[27] += swf::Place(2, 1);
  const PageSound sound = Read(swf::Movie(Qt::white, frames));
  ASSERT_EQ(sound.status, Status::Read) << sound.why;

  const std::vector<std::int16_t> tone = FfmpegDecoded(mp3);
  std::vector<std::int16_t> expected(std::size_t(3.5 * kPageSoundRate), 0);
  for (std::size_t i = 0; i < std::size_t(0.75 * kPageSoundRate); ++i) expected[kPageSoundRate / 2 + i] = tone[i];
  for (std::size_t i = 0; i < tone.size(); ++i) expected[std::size_t(2.25 * kPageSoundRate) + i] = tone[i];
  EXPECT_GE(Correlation(sound.samples, expected, 256), 0.99);
  ExpectPhrasesAt(sound, {{0.5, 1.25}, {2.25, 3.25}});
}

// Uncompressed sound, 8-bit unsigned or 16-bit little-endian, mono or
// stereo, started on the first frame: read sample for sample at 22.05 kHz.
TEST(PageSoundTest, UncompressedSoundsReadSampleForSample) {
  const struct {
    const char* sound;
    int flags;
    QByteArray data;
  } cases[] = {
      {"16-bit little-endian, mono", 3 << 4 | 2 << 2 | 2, swf::U16(1000) + swf::U16(-2000) + swf::U16(300)},
      {"16-bit native (little-endian), mono", 0 << 4 | 2 << 2 | 2, swf::U16(1000) + swf::U16(-2000) + swf::U16(300)},
      {"16-bit stereo, averaged", 3 << 4 | 2 << 2 | 3,
       swf::U16(900) + swf::U16(1100) + swf::U16(-2000) + swf::U16(-2000) + swf::U16(0) + swf::U16(600)},
      {"8-bit unsigned, mono", 0 << 4 | 2 << 2, QByteArray("\xc0\x30\x83", 3)},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.sound);
    const PageSound sound =
        Read(swf::Movie(Qt::white, {swf::DefineSound(1, each.flags, 3, each.data) + swf::StartSound(1)}));
    ASSERT_EQ(sound.status, Status::Read) << sound.why;
    if (each.flags & 2)
      EXPECT_EQ(sound.samples, (std::vector<std::int16_t>{1000, -2000, 300}));
    else
      EXPECT_EQ(sound.samples, (std::vector<std::int16_t>{0x40 << 8, -(0x50 << 8), 3 << 8}));
  }
}

// Where stream blocks of 100 samples (16-bit PCM at 22.05 kHz) sound, at 12
// frames a second: the samples read that are not silence.
TEST(PageSoundTest, StreamBlocksPlayOnFromTheirFirstFrameAndAfterAGapFromTheirOwn) {
  constexpr int kPcm22k16 = 3 << 4 | 2 << 2 | 2;
  const QByteArray block = swf::SoundStreamBlock(swf::U16(1000).repeated(100));
  QList<QByteArray> gap(30), sprite(20);
  gap[3] = swf::SoundStreamHead(kPcm22k16, 100) + block;
  gap[4] = block;
  gap[24] = block;
  sprite[0] = swf::Sprite(2, swf::SoundStreamHead(kPcm22k16, 100) + block);
  sprite[12] = swf::Place(2, 1);
  const struct {
    const char* movie;
    QList<QByteArray> frames;
    std::vector<std::pair<std::size_t, std::size_t>> sounding;  // [from, to) in samples
  } cases[] = {
      {"blocks on frames 3 and 4, then 24", gap, {{5513, 5713}, {44100, 44200}}},  // 5512.5 rounded
      {"a sprite's block, the sprite placed on frame 12", sprite, {{22050, 22150}}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.movie);
    const PageSound sound = Read(swf::Movie(Qt::white, each.frames));
    ASSERT_EQ(sound.status, Status::Read) << sound.why;
    std::vector<std::pair<std::size_t, std::size_t>> sounding;
    for (std::size_t i = 0; i < sound.samples.size(); ++i) {
      if (sound.samples[i] == 0) continue;
      if (sounding.empty() || sounding.back().second != i) sounding.emplace_back(i, i);
      ++sounding.back().second;
    }
    EXPECT_EQ(sounding, each.sounding);
  }
}

// Six samples at 22.05 kHz, started by id with in and out points (which
// SWF counts at 44.1 kHz), or by the class name the symbol table gives.
TEST(PageSoundTest, EventSoundsStartByIdOrClassNameBetweenTheirPoints) {
  const QByteArray define =
      swf::DefineSound(7, 3 << 4 | 2 << 2 | 2, 6,
                       swf::U16(100) + swf::U16(200) + swf::U16(300) + swf::U16(400) + swf::U16(500) + swf::U16(600));
  const struct {
    const char* start;
    QByteArray tags;
    std::vector<std::int16_t> samples;
  } cases[] = {
      {"from sample 4 to 10 at 44.1 kHz",
       swf::Tag(15, swf::U16(7) + char(0x03) + swf::U32(4) + swf::U32(10)),
       {300, 400, 500}},
      {"by class name",
       swf::Tag(76, swf::U16(1) + swf::U16(7) + "Tone" + char(0)) + swf::Tag(89, QByteArray("Tone\0\0", 6)),
       {100, 200, 300, 400, 500, 600}},
      {"by a class name no symbol has", swf::Tag(89, QByteArray("Tone\0\0", 6)), {}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.start);
    const PageSound sound = Read(swf::Movie(Qt::white, {define + each.tags}));
    EXPECT_EQ(sound.status, each.samples.empty() ? Status::NoSound : Status::Read) << sound.why;
    EXPECT_EQ(sound.samples, each.samples);
  }
}

TEST(PageSoundTest, NellymoserAndSpeexPagesCannotBeReplayed) {
  const FlvAudio nellymoser = AudioOf(Encoded("nellymoser", 22050, "flv"));
  ASSERT_FALSE(nellymoser.packets.isEmpty());
  const int speex = 11 << 4 | 2 << 2 | 2;
  const struct {
    const char* movie;
    QByteArray swf;
  } cases[] = {
      {"a Nellymoser stream made by ffmpeg", StreamMovie(nellymoser, 22050 * 256 / 256, 256)},
      {"a Nellymoser event sound",
       swf::Movie(Qt::white, {swf::DefineSound(1, nellymoser.flags, 256, nellymoser.packets[0]) + swf::StartSound(1)})},
      {"a Speex event sound",
       swf::Movie(Qt::white, {swf::DefineSound(1, speex, 320, QByteArray(40, 'x')) + swf::StartSound(1)})},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.movie);
    const PageSound sound = Read(each.swf);
    EXPECT_EQ(sound.status, Status::CannotReplay);
    EXPECT_TRUE(sound.samples.empty());
  }
}

TEST(PageSoundTest, AMovieWithoutSoundHasNone) {
  const PageSound sound = Read(swf::Movie(Qt::white, {swf::ColourShape(1, Qt::green, 1)}));
  EXPECT_EQ(sound.status, Status::NoSound);
  EXPECT_TRUE(sound.samples.empty());
}

// Movies that would make the reader hold or decode without end are refused,
// each for what it claims.
TEST(PageSoundTest, HostileMoviesAreRefused) {
  constexpr int kPcm5k8bit = 3 << 4;
  const QByteArray head = swf::SoundStreamHead(kPcm5k8bit, 1);
  QByteArray tinyBlocks = head;
  for (int i = 0; i < (1 << 21); ++i) tinyBlocks += swf::U16(19 << 6);  // an empty block, a short header
  const QByteArray secondOfSilence(5512, char(0x80));
  QByteArray startedOften = swf::DefineSound(1, kPcm5k8bit, 60 * 5512, secondOfSilence.repeated(60));
  for (int i = 0; i < 500; ++i) startedOften += swf::StartSound(1);
  const struct {
    const char* movie;
    QByteArray swf;
    const char* why;
  } cases[] = {
      {"a block claiming 2 GiB", swf::Movie(Qt::white, {head + swf::U16(19 << 6 | 0x3f) + swf::U32(0x7ffff000)}),
       "sound block"},
      {"endless tiny blocks", swf::MovieOfTags(Qt::white, 12 * 256, 1, tinyBlocks), "tags"},
      {"two hours of PCM",
       swf::Movie(Qt::white, {swf::DefineSound(1, kPcm5k8bit, 0, secondOfSilence.repeated(7200)) + swf::StartSound(1)}),
       "more sound than a page may hold"},
      {"a minute started 500 times at once", swf::Movie(Qt::white, {startedOften}), "over one another"},
      {"a sound started an hour in",
       swf::MovieOfTags(Qt::white, 1 /* a frame in 256 s */, 16,
                        swf::DefineSound(1, kPcm5k8bit, 1, "\x80") + swf::Tag(1, {}).repeated(15) + swf::StartSound(1) +
                            swf::Tag(1, {})),
       "30 minutes"},
      {"cut short", swf::Movie(Qt::white, {swf::DefineSound(1, kPcm5k8bit, 1, "\x80")}).chopped(4), "SWF"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.movie);
    const PageSound sound = Read(each.swf);
    EXPECT_EQ(sound.status, Status::Refused);
    EXPECT_NE(sound.why.find(each.why), std::string::npos) << sound.why;
    EXPECT_TRUE(sound.samples.empty());
  }
}

// Every start and stop is weighed against the others once: a movie of
// 100,000 of each is read as quickly as its tags.
TEST(PageSoundTest, ManyStartsAndStopsAreReadInOnePass) {
  QByteArray tags = swf::DefineSound(1, 3 << 4 | 3 << 2 | 2, 441, QByteArray(882, '\x10'));
  for (int frame = 0; frame < 100000; ++frame) tags += swf::StartSound(1) + swf::StartSound(1, true) + swf::Tag(1, {});
  const PageSound sound = Read(swf::MovieOfTags(Qt::white, 255 * 256, 100000, tags));
  ASSERT_EQ(sound.status, Status::Read) << sound.why;
  // Each start is stopped by the stop on the next frame, the last one by
  // none: it plays all its 220 samples.
  EXPECT_NEAR(sound.seconds(), 99999 / 255.0 + 220.0 / kPageSoundRate, 2.0 / kPageSoundRate);
}

TEST(PageSoundTest, ACancelledReadIsRefused) {
  const std::atomic<bool> cancelled = true;
  const PageSound sound = Read(Encoded("libmp3lame", 44100, "swf"), &cancelled);
  EXPECT_EQ(sound.status, Status::Refused);
  EXPECT_TRUE(sound.samples.empty());
}

}  // namespace
}  // namespace orvanta
