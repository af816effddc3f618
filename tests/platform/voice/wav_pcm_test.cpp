// The WAV files of the takes: what the program writes, it reads back, and
// files it cannot play are refused instead of played as noise.
#include "platform/voice/wav_pcm.h"

#include <gtest/gtest.h>

#include <QtEndian>

namespace orvanta {
namespace {

// The length is given because the literal holds zero bytes, at which a plain C string would end.
// Read as little-endian 16-bit samples these are 1, 32767, -32768 and 16: four mono frames, or two
// stereo ones.
const QByteArray kSamples("\x01\x00\xff\x7f\x00\x80\x10\x00", 8);

TEST(WavPcmTest, AWrittenFileReadsBackWithItsFormat) {
  const QByteArray file = WavFile({.sampleRate = 16000, .channels = 1, .samples = kSamples});
  ASSERT_EQ(file.size(), 44 + kSamples.size());
  // The RIFF size leaves out its own first 8 bytes: a file of 44 + 8 = 52 bytes states 44.
  EXPECT_EQ(qFromLittleEndian<quint32>(file.constData() + 4), 36u + kSamples.size());
  EXPECT_EQ(qFromLittleEndian<quint32>(file.constData() + 28), 32000u) << "bytes per second";
  const std::optional<WavPcm> read = ReadWav(file);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->sampleRate, 16000);
  EXPECT_EQ(read->channels, 1);
  EXPECT_EQ(read->samples, kSamples);
}

// Changes `bytes` of a good stereo file at `at`.
QByteArray Patched(qsizetype at, const QByteArray& bytes) {
  // As many bytes are replaced as are put in, so the other header fields keep their offsets.
  QByteArray file = WavFile({.sampleRate = 44100, .channels = 2, .samples = kSamples});
  return file.replace(at, bytes.size(), bytes);
}

struct BadFile {
  const char* name;
  QByteArray file;
};

class WavPcmRefuses : public ::testing::TestWithParam<BadFile> {};

TEST_P(WavPcmRefuses, FilesItCannotPlay) {
  EXPECT_FALSE(ReadWav(GetParam().file));
}

// The patched offsets are those of the 44-byte header: 0 the RIFF mark, 20 the sample format (3 is
// floating point), 22 the channel count, 34 the bits per sample, 36 the data chunk's name. Each
// patched row spoils one field, so a refusal points to that field's check.
INSTANTIATE_TEST_SUITE_P(Files, WavPcmRefuses,
                         ::testing::Values(BadFile{"Empty", {}}, BadFile{"NotRiff", Patched(0, "RIFX")},
                                           BadFile{"FloatSamples", Patched(20, QByteArray("\x03\x00", 2))},
                                           BadFile{"EightBitSamples", Patched(34, QByteArray("\x08\x00", 2))},
                                           BadFile{"NoChannels", Patched(22, QByteArray("\x00\x00", 2))},
                                           BadFile{"HeaderCut", WavFile({44100, 2, kSamples}).left(30)},
                                           BadFile{"NoDataChunk", Patched(36, "junk")}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WavPcmTest, ACutDataChunkGivesTheWholeFramesThatAreThere) {
  // A stereo frame takes 4 bytes, so the 7 bytes left hold one whole frame and 3 bytes of the
  // next. The header still announces 8.
  const QByteArray file = WavFile({.sampleRate = 44100, .channels = 2, .samples = kSamples}).left(44 + 7);
  const std::optional<WavPcm> read = ReadWav(file);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->samples, kSamples.left(4));
}

}  // namespace
}  // namespace orvanta
