/*
 * Summarises an SWF movie held in memory. The signature decides whether the body is taken as it is
 * or inflated first; the stage size, frame rate and frame count are then read from its start.
 * After that a loop steps from tag to tag, noting sound and video properties, until the End tag
 * returns the summary. A structure that breaks off earlier gives an error text and no summary.
 */
#include "tools/media/swf_summary.h"

#include <QtEndian>

namespace orvanta {
namespace {

enum TagCode {
  End = 0,
  SoundStreamHead = 18,
  SoundStreamBlock = 19,
  SoundStreamHead2 = 45,
  DefineVideoStream = 60,
  VideoFrame = 61,
};

// Neither reader checks bounds, so callers first make sure the bytes are there.
quint16 u16(const QByteArray& b, qsizetype at) {
  return qFromLittleEndian<quint16>(b.constData() + at);
}
quint32 u32(const QByteArray& b, qsizetype at) {
  return qFromLittleEndian<quint32>(b.constData() + at);
}

// The bytes after the 8-byte header, inflated for a compressed file.
std::optional<QByteArray> body(const QByteArray& file, quint32 declaredLength) {
  if (file.startsWith("FWS")) return file.mid(8);
  // qUncompress wants the inflated size as a big-endian prefix.
  QByteArray framed(4, '\0');
  // The declared length includes the 8 header bytes, which are never compressed.
  qToBigEndian<quint32>(declaredLength - 8, framed.data());
  framed += file.mid(8);
  QByteArray inflated = qUncompress(framed);
  if (inflated.isEmpty()) return std::nullopt;
  return inflated;
}

// The stage rectangle opens the body: 5 bits give the width of each of its
// four signed fields (xmin, xmax, ymin, ymax, in twips), then the fields.
class BitReader {
 public:
  explicit BitReader(const QByteArray& bytes) : bytes_(bytes) {}
  qint64 Unsigned(int bits) {
    qint64 value = 0;
    for (int i = 0; i < bits; ++i, ++bit_) {
      const int byte = static_cast<unsigned char>(bytes_[bit_ / 8]);
      value = (value << 1) | ((byte >> (7 - bit_ % 8)) & 1);
    }
    return value;
  }
  // Two's complement: when the top bit is set, 2^bits is subtracted, so 5 bits of 11111 read 31 -
  // 32 = -1. Zero bits give 0 without a negative shift.
  qint64 Signed(int bits) {
    const qint64 value = Unsigned(bits);
    return bits > 0 && (value >> (bits - 1)) ? value - (qint64(1) << bits) : value;
  }

 private:
  const QByteArray& bytes_;
  qsizetype bit_ = 0;
};

void ReadStageSize(const QByteArray& body, SwfSummary& s) {
  BitReader bits(body);
  const int width = static_cast<int>(bits.Unsigned(5));
  // The declarators are evaluated left to right, which keeps the reads in the order of the fields.
  const qint64 xMin = bits.Signed(width), xMax = bits.Signed(width);
  const qint64 yMin = bits.Signed(width), yMax = bits.Signed(width);
  // A twip is 1/20 pixel: 11000 twips make 550 pixels.
  s.frameWidth = static_cast<int>((xMax - xMin) / 20);
  s.frameHeight = static_cast<int>((yMax - yMin) / 20);
}

}  // namespace

std::optional<SwfSummary> SummariseSwf(const QByteArray& file, std::string& error) {
  if (file.size() < 8 || !(file.startsWith("FWS") || file.startsWith("CWS"))) {
    error = "no SWF signature (FWS or CWS)";
    return std::nullopt;
  }
  SwfSummary s;
  s.signature = file.left(3).toStdString();
  s.version = static_cast<unsigned char>(file[3]);
  const quint32 declared = u32(file, 4);
  const std::optional<QByteArray> b = body(file, declared);
  if (!b) {
    error = "compressed body does not inflate";
    return std::nullopt;
  }
  s.lengthMatches = declared == 8 + b->size();

  // Stage rectangle: 5 bits of field width, then four fields, byte-aligned.
  if (b->isEmpty()) {
    // Only a plain file of exactly 8 bytes gets here, since body() reports an empty inflated body
    // as a failure.
    error = "no frame header";
    return std::nullopt;
  }
  // The top five bits of the first byte are the field width: 15 gives 5 + 60 = 65 bits, rounded up
  // to 9 bytes.
  const int rectBits = 5 + 4 * (static_cast<unsigned char>((*b)[0]) >> 3);
  qsizetype at = (rectBits + 7) / 8;
  // Covers the rectangle as well as the rate and count after it; BitReader relies on this check,
  // having none of its own.
  if (at + 4 > b->size()) {
    error = "frame header cut short";
    return std::nullopt;
  }
  ReadStageSize(*b, s);
  // The rate is 8.8 fixed point: 0x0C00 is 3072 / 256 = 12.
  s.frameRate = u16(*b, at) / 256.0;
  s.frameCount = u16(*b, at + 2);
  at += 4;

  while (true) {
    if (at + 2 > b->size()) {
      error = "tags end without an End tag";
      return std::nullopt;
    }
    const quint16 head = u16(*b, at);
    at += 2;
    // The upper 10 bits are the code and the lower 6 the length, with 63 announcing a 32-bit
    // length: 0x04FF is code 19 in long form.
    const int code = head >> 6;
    qsizetype length = head & 0x3f;
    if (length == 0x3f) {
      if (at + 4 > b->size()) {
        error = "long tag header cut short";
        return std::nullopt;
      }
      length = u32(*b, at);
      at += 4;
    }
    // Once this holds, the data[] reads below need only compare against length.
    if (length > b->size() - at) {
      error = "tag " + std::to_string(code) + " runs past the end of the file";
      return std::nullopt;
    }
    const char* data = b->constData() + at;
    switch (code) {
      case End:
        return s;
      case SoundStreamHead:
      case SoundStreamHead2:
        if (length >= 2) {
          // A byte of 0x2E gives compression 2 and rate code 3.
          s.soundCompression = static_cast<unsigned char>(data[1]) >> 4;
          s.soundRateCode = (static_cast<unsigned char>(data[1]) >> 2) & 3;
        }
        break;
      case SoundStreamBlock:
        ++s.soundBlocks;
        break;
      case DefineVideoStream:
        if (length >= 10) s.videoCodec = static_cast<unsigned char>(data[9]);
        break;
      case VideoFrame:
        ++s.videoFrames;
        break;
      default:
        break;
    }
    at += length;
  }
}

}  // namespace orvanta
