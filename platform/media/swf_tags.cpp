/*
 * Turns a SWF movie's bytes into calls on a visitor, keeping of each tag only the leading bytes
 * the visitor asks for. WalkSwfTags checks the 8-byte header, which is not compressed, and opens
 * what follows as a SwfBody limited to the declared length. WalkBody then reads the stage size,
 * frame rate and count, and loops over the tags. Its reads all go through one BodyReader, whose
 * running count decides where a sprite ends and whether the End tag lies where the header says, so
 * a read that went round it would upset both.
 */
#include "platform/media/swf_tags.h"

#include <QtEndian>
#include <algorithm>

#include "platform/media/swf_body.h"

namespace orvanta {
namespace {

quint16 u16(const QByteArray& b, qsizetype at) {
  return qFromLittleEndian<quint16>(b.constData() + at);
}
quint32 u32(const QByteArray& b, qsizetype at) {
  return qFromLittleEndian<quint32>(b.constData() + at);
}

// The body as the tag walk reads it: exact counts, and where it stands.
class BodyReader {
 public:
  explicit BodyReader(SwfBody& body) : body_(body) {}
  // Gives fewer than `n` bytes when the body ends first; callers find that out by comparing sizes.
  QByteArray Take(qsizetype n) {
    QByteArray bytes(n, '\0');
    bytes.truncate(Fill(bytes.data(), n));
    return bytes;
  }
  // Reads and discards, since SwfBody cannot seek; the fixed buffer keeps memory use the same
  // however long the tag is.
  bool Skip(qint64 n) {
    char scratch[64 * 1024];
    while (n > 0) {
      const qsizetype want = static_cast<qsizetype>(std::min<qint64>(n, sizeof scratch));
      if (Fill(scratch, want) < want) return false;
      n -= want;
    }
    return true;
  }
  qint64 at() const { return at_; }

 private:
  // Repeats short reads until `n` bytes are in or the body gives no more, and counts even a
  // partial result in `at_`.
  qsizetype Fill(char* to, qsizetype n) {
    qsizetype done = 0;
    while (done < n) {
      const qsizetype got = body_.Read(to + done, n - done);
      if (got <= 0) break;
      done += got;
    }
    at_ += done;
    return done;
  }

  SwfBody& body_;
  qint64 at_ = 0;
};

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
  // Two's complement: 5 bits 11101 read as 29, the top bit is set, so the value is 29 - 32 = -3.
  // Zero bits give 0 without shifting by -1.
  qint64 Signed(int bits) {
    const qint64 value = Unsigned(bits);
    return bits > 0 && (value >> (bits - 1)) ? value - (qint64(1) << bits) : value;
  }

 private:
  const QByteArray& bytes_;
  qsizetype bit_ = 0;
};

// Needs the whole rectangle, as BitReader does not check its bounds. A twip is a twentieth of a
// pixel: 11000 twips across give 550 pixels.
void ReadStageSize(const QByteArray& rect, SwfHeader& h) {
  BitReader bits(rect);
  const int width = static_cast<int>(bits.Unsigned(5));
  const qint64 xMin = bits.Signed(width), xMax = bits.Signed(width);
  const qint64 yMin = bits.Signed(width), yMax = bits.Signed(width);
  h.frameWidth = static_cast<int>((xMax - xMin) / 20);
  h.frameHeight = static_cast<int>((yMax - yMin) / 20);
}

// The frame header and the tags up to the End tag. Running out of bytes
// means the body ended early, its compressed data broke, or the tags go on
// past the length the header declared.
std::optional<SwfWalk> WalkBody(SwfBody& body, SwfWalk walk, SwfTagVisitor& visitor, std::string& error) {
  const qint64 length = walk.header.length - 8;
  BodyReader in(body);
  // A short read looks the same whatever caused it, so the causes are tried in order: broken
  // compression, then the declared length used up, and only then the caller's own reason.
  const auto fail = [&](const std::string& why) -> std::optional<SwfWalk> {
    if (!body.error().empty())
      error = "compressed body does not inflate (" + body.error() + ")";
    else if (in.at() >= length)
      error = "the tags go on past the " + std::to_string(length + 8) + " bytes its header declares";
    else
      error = why;
    return std::nullopt;
  };
  QByteArray rect = in.Take(1);
  if (rect.isEmpty()) return fail("no frame header");
  // The first byte holds the 5-bit field width. 0x78 gives 15, so 5 + 4 * 15 = 65 bits, or 9
  // bytes, of which 8 are still to be read.
  const int rectBits = 5 + 4 * (static_cast<unsigned char>(rect[0]) >> 3);
  rect += in.Take((rectBits + 7) / 8 - 1);
  const QByteArray rateAndCount = in.Take(4);
  // Covers a rectangle cut short as well, since nothing is then left for these 4 bytes; it must
  // stay ahead of ReadStageSize.
  if (rateAndCount.size() < 4) return fail("frame header cut short");
  ReadStageSize(rect, walk.header);
  // Fixed point with 8 fraction bits: 0x1E00 is 7680, which gives 30 frames per second.
  walk.header.frameRate = u16(rateAndCount, 0) / 256.0;
  walk.header.frameCount = u16(rateAndCount, 2);
  visitor.Header(walk.header);

  // Where the sprite being walked ends (-1 on the root timeline); its tags
  // are walked as the root's.
  qint64 spriteEnd = -1;
  int sprite = 0;
  while (true) {
    // Checked before each tag head, so the sprite closes by its length alone, with or without an
    // End tag of its own.
    if (spriteEnd >= 0 && in.at() >= spriteEnd) {
      if (in.at() > spriteEnd) return fail("a sprite's tags run past the sprite");
      spriteEnd = -1;
      sprite = 0;
    }
    const QByteArray head = in.Take(2);
    if (head.size() < 2) return fail("tags end without an End tag");
    // Code in the upper 10 bits, length in the lower 6: 0x0301 is code 12 with a 1-byte body. A
    // length of 0x3f means that the real one follows in 32 bits.
    SwfTagHead tag{.code = u16(head, 0) >> 6, .length = u16(head, 0) & 0x3f, .sprite = sprite};
    if (tag.length == 0x3f) {
      const QByteArray longLength = in.Take(4);
      if (longLength.size() < 4) return fail("long tag header cut short");
      tag.length = u32(longLength, 0);
    }
    if (tag.code == kSwfEnd && spriteEnd >= 0) continue;  // the sprite's own end
    if (tag.code == kSwfEnd) {
      walk.lengthMatches = in.at() == length;
      return walk;
    }
    // Only one sprite end is tracked, so a DefineSprite met inside a sprite goes to the visitor as
    // an ordinary tag, as does one too short for its 4-byte head.
    if (tag.code == kSwfDefineSprite && spriteEnd < 0 && tag.length >= 4) {
      const QByteArray spriteHead = in.Take(4);
      if (spriteHead.size() < 4) return fail("sprite header cut short");
      // The tag's length counts the 4 bytes just taken: with length 10 and the reader now at 104,
      // the sprite ends at 110.
      spriteEnd = in.at() + tag.length - 4;
      sprite = u16(spriteHead, 0);
      continue;
    }
    const qint64 wanted = std::min(visitor.Wanted(tag), tag.length);
    if (wanted < 0) {
      walk.stopped = true;
      return walk;
    }
    const QByteArray data = in.Take(static_cast<qsizetype>(wanted));
    // The rest of the tag is skipped before Visit, so the visitor is not told of a tag whose tail
    // is missing.
    if (data.size() < wanted || !in.Skip(tag.length - data.size()))
      return fail("tag " + std::to_string(tag.code) + " runs past the end of the file");
    if (!visitor.Visit(tag, data)) {
      walk.stopped = true;
      return walk;
    }
  }
}

}  // namespace

std::optional<SwfWalk> WalkSwfTags(QIODevice& file, SwfTagVisitor& visitor, std::string& error) {
  const QByteArray header = file.read(8);
  const QByteArray signature = header.left(3);
  if (header.size() < 8 || (signature != "FWS" && signature != "CWS" && signature != "ZWS")) {
    error = "no SWF signature (FWS, CWS or ZWS)";
    return std::nullopt;
  }
  SwfWalk walk;
  walk.header.signature = signature.toStdString();
  walk.header.version = static_cast<unsigned char>(header[3]);
  walk.header.length = u32(header, 4);
  // A smaller length would make the limit passed to OpenSwfBody negative.
  if (walk.header.length < 8) {
    error =
        "the header declares a length of " + std::to_string(walk.header.length) + " bytes, less than the header itself";
    return std::nullopt;
  }
  if (walk.header.length > kMaxSwfLength) {
    error = "the header declares " + std::to_string(walk.header.length) + " bytes, more than the player takes (" +
            std::to_string(kMaxSwfLength) + ")";
    return std::nullopt;
  }
  const std::unique_ptr<SwfBody> body = OpenSwfBody(signature, file, walk.header.length - 8, error);
  if (!body) return std::nullopt;
  return WalkBody(*body, walk, visitor, error);
}

}  // namespace orvanta
