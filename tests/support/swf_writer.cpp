/*
 * Builds uncompressed SWF movies byte by byte and takes them apart again. Small writers for
 * little-endian numbers and action records feed Tag, which puts a header before each body; the
 * tags are joined and handed to MovieOfTags, which adds the file header and the End tag. TagsOf
 * goes the other way, so that a movie's tags can be joined with others and wrapped anew. No state
 * is kept between calls, and ids, depths and ranges are the caller's to keep right.
 */
#include "tests/support/swf_writer.h"

namespace orvanta::swf {
namespace {

// The fields are signed, so the largest value is 16383 twips, and 16383 / 20 is 819.
constexpr int kRectBits = 15;  // enough for a stage of 819 pixels a side

// Bits of a SWF record, most significant first, as SWF packs its fields.
class Bits {
 public:
  // Takes the low `bits` bits, so negative values come out in two's complement. A zero byte is
  // begun at every eighth bit, which leaves the last one padded with zeros: Put(15, 5) alone gives
  // 01111000, 0x78.
  void Put(qint64 value, int bits) {
    for (int bit = bits - 1; bit >= 0; --bit) {
      if (used_ % 8 == 0) bytes_.append(char(0));
      if ((value >> bit) & 1) bytes_[bytes_.size() - 1] = char(bytes_.back() | (0x80 >> (used_ % 8)));
      ++used_;
    }
  }
  QByteArray Bytes() const { return bytes_; }

 private:
  QByteArray bytes_;
  int used_ = 0;
};

QByteArray StageRect(QSize stage) {
  Bits rect;
  rect.Put(kRectBits, 5);
  // The order is left, right, top, bottom: 320 by 240 gives 0, 6400, 0, 4800 in 5 + 4 * 15 = 65
  // bits, so 9 bytes.
  for (int value : {0, stage.width() * 20, 0, stage.height() * 20}) rect.Put(value, kRectBits);  // twips
  return rect.Bytes();
}

}  // namespace

QByteArray U16(int value) {
  return QByteArray{1, char(value)} + char(value >> 8);
}

QByteArray U32(qint64 value) {
  return U16(int(value & 0xffff)) + U16(int(value >> 16));
}

QByteArray Tag(int code, const QByteArray& body) {
  // Low six bits of 0x3f say that a 32-bit length follows: an empty ShowFrame, code 1, becomes 7F
  // 00 00 00 00 00.
  return U16(code << 6 | 0x3f) + U32(body.size()) + body;
}

QByteArray Action(int code, const QByteArray& data) {
  // Codes below 0x80 have no length field, so `data` is left out for them.
  if (code < 0x80) return QByteArray(1, char(code));
  return QByteArray(1, char(code)) + U16(int(data.size())) + data;
}

QByteArray PushString(const QString& text) {
  return Action(0x96, char(0) + text.toUtf8() + char(0));
}

QByteArray PushInt(int value) {
  return Action(0x96, char(7) + U32(value));
}

QByteArray Script(const QByteArray& actions) {
  return actions + char(0);
}

QByteArray DoAction(const QByteArray& actions) {
  return Tag(12, Script(actions));
}

QByteArray If(int bytes) {
  return Action(0x9D, U16(bytes));
}

QByteArray GotoFrame(int frame) {
  return Action(0x81, U16(frame));
}

QByteArray ColourShape(int id, const QColor& colour, int depth, QSize stage) {
  const int width = stage.width() * 20;  // twips
  const int height = stage.height() * 20;
  Bits edges;
  edges.Put(0b000101, 6);  // a style change: fill style 1, move to
  edges.Put(1, 5);
  edges.Put(0, 1);
  edges.Put(0, 1);
  edges.Put(1, 1);  // fill style 1
  for (auto [vertical, delta] : {std::pair{0, width}, {1, height}, {0, -width}, {1, -height}}) {
    edges.Put(0b11, 2);  // a straight edge
    // The field holds the bit count less two: 13 here announces deltas of 15 bits.
    edges.Put(kRectBits - 2, 4);
    edges.Put(0, 1);  // along one axis
    edges.Put(vertical, 1);
    edges.Put(delta, kRectBits);
  }
  edges.Put(0, 6);  // end of the shape
  const QByteArray shape = U16(id) + StageRect(stage) + char(1) /* fill styles */ + char(0) /* solid */ +
                           char(colour.red()) + char(colour.green()) + char(colour.blue()) + char(0) /* line styles */ +
                           char(0x10) /* 1 fill bit, 0 line bits */ + edges.Bytes();
  return Tag(2, shape) + Place(id, depth);
}

QByteArray Place(int id, int depth) {
  return Tag(26, char(0x02) + U16(depth) + U16(id));
}

QByteArray Sprite(int id, const QByteArray& tags) {
  return Tag(39, U16(id) + U16(1) + tags + Tag(1, {}) + Tag(0, {}));
}

QByteArray SoundStreamHead(int flags, int samplesPerBlock) {
  return Tag(45, QByteArray(1, char(flags & 0x0f)) + char(flags) + U16(samplesPerBlock));
}

QByteArray SoundStreamBlock(const QByteArray& data) {
  return Tag(19, data);
}

QByteArray DefineSound(int id, int flags, qint64 sampleCount, const QByteArray& data) {
  return Tag(14, U16(id) + char(flags) + U32(sampleCount) + data);
}

QByteArray StartSound(int id, bool stop) {
  return Tag(15, U16(id) + char(stop ? 0x20 : 0));
}

QByteArray Movie(const QColor& background, const QList<QByteArray>& frames, int version, QSize stage) {
  QByteArray tags;
  for (const QByteArray& frame : frames) tags += frame + Tag(1, {});
  return MovieOfTags(background, 12 * 256, int(frames.size()), tags, version, stage);
}

QByteArray MovieOfTags(const QColor& background, int frameRate, int frameCount, const QByteArray& tags, int version,
                       QSize stage) {
  const QByteArray body =
      StageRect(stage) + U16(frameRate) + U16(frameCount) +
      Tag(9, QByteArray{1, char(background.red())} + char(background.green()) + char(background.blue())) + tags +
      Tag(0, {});
  // The length is that of the whole file, with the 8 bytes of signature, version and length
  // itself.
  return QByteArray("FWS", 3) + char(version) + U32(8 + body.size()) + body;
}

Tags TagsOf(const QByteArray& swf) {
  const auto byte = [&](qsizetype at) { return at < swf.size() ? static_cast<unsigned char>(swf[at]) : 0; };
  if (!swf.startsWith("FWS") || swf.size() < 9) return {};
  // The stage's size decides where the tags begin. With 0x78 in byte 8, a field has 15 bits and
  // the rectangle 65, or 9 bytes, so the frame rate is at 17 and the first tag at 21. The header's
  // frame count is passed over, as the loop counts the ShowFrame tags itself.
  const int rectBits = 5 + 4 * (byte(8) >> 3);
  qsizetype at = 8 + (rectBits + 7) / 8;
  Tags result;
  result.frameRate = byte(at) | byte(at + 1) << 8;
  const qsizetype first = at += 4;
  while (at + 2 <= swf.size()) {
    const int head = byte(at) | byte(at + 1) << 8;
    qsizetype length = head & 0x3f;
    qsizetype next = at + 2;
    if (length == 0x3f) {
      length = byte(next) | byte(next + 1) << 8 | byte(next + 2) << 16 | qsizetype(byte(next + 3)) << 24;
      next += 4;
    }
    // Leaves `at` on the End tag, which keeps it out of the result.
    if ((head >> 6) == 0) break;
    result.frameCount += (head >> 6) == 1;
    at = next + length;
  }
  result.tags = swf.mid(first, at - first);
  return result;
}

}  // namespace orvanta::swf
