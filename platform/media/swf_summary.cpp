#include "platform/media/swf_summary.h"

#include <QBuffer>
#include <QtEndian>
#include <algorithm>

#include "platform/media/swf_body.h"

namespace orvanta {
namespace {

enum TagCode {
  End = 0,
  DefineButton = 7,
  DoAction = 12,
  SoundStreamHead = 18,
  SoundStreamBlock = 19,
  SoundStreamHead2 = 45,
  PlaceObject2 = 26,
  DefineButton2 = 34,
  DefineSprite = 39,
  DoInitAction = 59,
  DefineVideoStream = 60,
  VideoFrame = 61,
  FileAttributes = 69,
  PlaceObject3 = 70,
  DoAbc = 72,
  DoAbc2 = 82,
};

// The largest part of a tag the summary looks at; the rest is skipped.
constexpr qsizetype kTagBytesRead = 16;
// Tags whose actions are read whole, up to this size; a larger one counts
// as scripts beyond the timeline unread.
constexpr qint64 kScriptBytesRead = 1024 * 1024;

bool HoldsActions(int code) {
  return code == DoAction || code == DoInitAction || code == DefineButton2;
}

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
  QByteArray Take(qsizetype n) {
    QByteArray bytes(n, '\0');
    bytes.truncate(Fill(bytes.data(), n));
    return bytes;
  }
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
  qint64 Signed(int bits) {
    const qint64 value = Unsigned(bits);
    return bits > 0 && (value >> (bits - 1)) ? value - (qint64(1) << bits) : value;
  }

 private:
  const QByteArray& bytes_;
  qsizetype bit_ = 0;
};

void ReadStageSize(const QByteArray& rect, SwfSummary& s) {
  BitReader bits(rect);
  const int width = static_cast<int>(bits.Unsigned(5));
  const qint64 xMin = bits.Signed(width), xMax = bits.Signed(width);
  const qint64 yMin = bits.Signed(width), yMax = bits.Signed(width);
  s.frameWidth = static_cast<int>((xMax - xMin) / 20);
  s.frameHeight = static_cast<int>((yMax - yMin) / 20);
}

// Whether the action records from `at` on only stop, play or go to a frame
// of the timeline they run on, up to their End action.
bool TimelineOnly(const QByteArray& actions, qsizetype at) {
  while (at < actions.size()) {
    const auto code = static_cast<unsigned char>(actions[at]);
    switch (code) {
      case 0x00:  // End
        return true;
      case 0x04:  // NextFrame
      case 0x05:  // PreviousFrame
      case 0x06:  // Play
      case 0x07:  // Stop
        ++at;
        continue;
      case 0x81:  // GotoFrame
      case 0x8C:  // GoToLabel
        if (at + 3 > actions.size()) return false;
        at += 3 + u16(actions, at + 1);
        continue;
      default:
        return false;
    }
  }
  return false;  // no End action: cut short
}

// Whether the button's condition actions (DefineButton2: id, flags, the
// offset of the first, then each with the offset of the next) keep to the
// timeline.
bool ButtonActionsTimelineOnly(const QByteArray& data) {
  if (data.size() < 5) return false;
  qsizetype offset = u16(data, 3);
  qsizetype at = 3;
  while (offset != 0) {
    at += offset;
    if (at + 4 > data.size()) return false;
    offset = u16(data, at);
    if (!TimelineOnly(data, at + 4)) return false;
  }
  return true;
}

bool ScriptsBeyondTimeline(int code, const QByteArray& data) {
  switch (code) {
    case DoAction:
      return !TimelineOnly(data, 0);
    case DoInitAction:
      return !TimelineOnly(data, 2);
    case DefineButton2:
      return !ButtonActionsTimelineOnly(data);
    case DefineButton:
      return true;
    case PlaceObject2:
    case PlaceObject3:
      return !data.isEmpty() && (static_cast<unsigned char>(data[0]) & 0x80);  // clip actions
    default:
      return false;
  }
}

void Note(int code, const QByteArray& data, SwfSummary& s) {
  if (ScriptsBeyondTimeline(code, data)) s.scriptsBeyondTimeline = true;
  switch (code) {
    case SoundStreamHead:
    case SoundStreamHead2:
      if (data.size() >= 2) {
        s.soundCompression = static_cast<unsigned char>(data[1]) >> 4;
        s.soundRateCode = (static_cast<unsigned char>(data[1]) >> 2) & 3;
      }
      break;
    case SoundStreamBlock:
      ++s.soundBlocks;
      break;
    case DefineVideoStream:
      ++s.videoStreams;
      if (data.size() >= 10) s.videoCodec = static_cast<unsigned char>(data[9]);
      break;
    case FileAttributes:
      if (!data.isEmpty() && (static_cast<unsigned char>(data[0]) & 0x08)) s.actionScript3 = true;
      break;
    case DoAbc:
    case DoAbc2:
      s.actionScript3 = true;
      break;
    case VideoFrame:
      ++s.videoFrames;
      break;
    default:
      break;
  }
}

// The frame header and the tags up to the End tag. Running out of bytes
// means the body ended early, its compressed data broke, or the tags go on
// past the length the header declared.
std::optional<SwfSummary> WalkBody(SwfBody& body, qint64 length, SwfSummary s, std::string& error) {
  BodyReader in(body);
  const auto fail = [&](const std::string& why) -> std::optional<SwfSummary> {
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
  const int rectBits = 5 + 4 * (static_cast<unsigned char>(rect[0]) >> 3);
  rect += in.Take((rectBits + 7) / 8 - 1);
  const QByteArray rateAndCount = in.Take(4);
  if (rateAndCount.size() < 4) return fail("frame header cut short");
  ReadStageSize(rect, s);
  s.frameRate = u16(rateAndCount, 0) / 256.0;
  s.frameCount = u16(rateAndCount, 2);

  // Where the sprite being walked ends (none: -1); its tags are walked as
  // the root's.
  qint64 spriteEnd = -1;
  while (true) {
    if (spriteEnd >= 0 && in.at() >= spriteEnd) {
      if (in.at() > spriteEnd) return fail("a sprite's tags run past the sprite");
      spriteEnd = -1;
    }
    const QByteArray head = in.Take(2);
    if (head.size() < 2) return fail("tags end without an End tag");
    const int code = u16(head, 0) >> 6;
    qint64 tagLength = u16(head, 0) & 0x3f;
    if (tagLength == 0x3f) {
      const QByteArray longLength = in.Take(4);
      if (longLength.size() < 4) return fail("long tag header cut short");
      tagLength = u32(longLength, 0);
    }
    if (code == End && spriteEnd >= 0) continue;  // the sprite's own end
    if (code == End) {
      s.lengthMatches = in.at() == length;
      return s;
    }
    if (code == DefineSprite && spriteEnd < 0 && tagLength >= 4) {
      if (in.Take(4).size() < 4) return fail("sprite header cut short");
      spriteEnd = in.at() + tagLength - 4;
      continue;
    }
    const bool script = HoldsActions(code) || code == DefineButton || code == PlaceObject2 || code == PlaceObject3;
    if (HoldsActions(code) && tagLength > kScriptBytesRead) s.scriptsBeyondTimeline = true;
    const qint64 wanted = HoldsActions(code) && tagLength <= kScriptBytesRead ? tagLength
                          : script                                            ? std::min<qint64>(tagLength, 1)
                                   : std::min<qint64>(tagLength, kTagBytesRead);
    const QByteArray data = in.Take(static_cast<qsizetype>(wanted));
    if (data.size() < wanted || !in.Skip(tagLength - data.size()))
      return fail("tag " + std::to_string(code) + " runs past the end of the file");
    Note(code, data, s);
  }
}

}  // namespace

bool KeepsToItself(const SwfSummary& summary) {
  return !summary.actionScript3 && !summary.scriptsBeyondTimeline && summary.videoStreams == 0;
}

std::optional<SwfSummary> SummariseSwf(QIODevice& file, std::string& error) {
  const QByteArray header = file.read(8);
  const QByteArray signature = header.left(3);
  if (header.size() < 8 || (signature != "FWS" && signature != "CWS" && signature != "ZWS")) {
    error = "no SWF signature (FWS, CWS or ZWS)";
    return std::nullopt;
  }
  SwfSummary s;
  s.signature = signature.toStdString();
  s.version = static_cast<unsigned char>(header[3]);
  const qint64 declared = u32(header, 4);
  if (declared < 8) {
    error = "the header declares a length of " + std::to_string(declared) + " bytes, less than the header itself";
    return std::nullopt;
  }
  if (declared > kMaxSwfLength) {
    error = "the header declares " + std::to_string(declared) + " bytes, more than the player takes (" +
            std::to_string(kMaxSwfLength) + ")";
    return std::nullopt;
  }
  const std::unique_ptr<SwfBody> body = OpenSwfBody(signature, file, declared - 8, error);
  if (!body) return std::nullopt;
  return WalkBody(*body, declared - 8, s, error);
}

std::optional<SwfSummary> SummariseSwf(const QByteArray& file, std::string& error) {
  QBuffer buffer;
  buffer.setData(file);
  buffer.open(QIODevice::ReadOnly);
  return SummariseSwf(buffer, error);
}

}  // namespace orvanta
