#include "platform/media/swf_summary.h"

#include <QBuffer>
#include <QtEndian>
#include <algorithm>
#include <optional>

#include "platform/media/swf_tags.h"

namespace orvanta {
namespace {

// The largest part of a tag the summary looks at; the rest is skipped.
constexpr qsizetype kTagBytesRead = 16;
// Tags whose actions are read whole, up to this size; a larger one counts
// as scripts beyond the timeline unread.
constexpr qint64 kScriptBytesRead = 1024 * 1024;

bool HoldsActions(int code) {
  return code == kSwfDoAction || code == kSwfDoInitAction || code == kSwfDefineButton2;
}

quint16 u16(const QByteArray& b, qsizetype at) {
  return qFromLittleEndian<quint16>(b.constData() + at);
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

// Whether the action records from `at` on hold a Stop before their End.
bool Stops(const QByteArray& actions, qsizetype at) {
  while (at < actions.size()) {
    const auto code = static_cast<unsigned char>(actions[at]);
    if (code == 0x00) return false;
    if (code == 0x07) return true;
    if (code < 0x80) {
      ++at;
      continue;
    }
    if (at + 3 > actions.size()) return false;
    at += 3 + u16(actions, at + 1);
  }
  return false;
}

bool ScriptsBeyondTimeline(int code, const QByteArray& data) {
  switch (code) {
    case kSwfDoAction:
      return !TimelineOnly(data, 0);
    case kSwfDoInitAction:
      return !TimelineOnly(data, 2);
    case kSwfDefineButton2:
      return !ButtonActionsTimelineOnly(data);
    case kSwfDefineButton:
      return true;
    case kSwfPlaceObject2:
    case kSwfPlaceObject3:
      return !data.isEmpty() && (static_cast<unsigned char>(data[0]) & 0x80);  // clip actions
    default:
      return false;
  }
}

void Note(int code, const QByteArray& data, SwfSummary& s) {
  if (ScriptsBeyondTimeline(code, data)) s.scriptsBeyondTimeline = true;
  switch (code) {
    case kSwfSoundStreamHead:
    case kSwfSoundStreamHead2:
      if (data.size() >= 2) {
        s.soundCompression = static_cast<unsigned char>(data[1]) >> 4;
        s.soundRateCode = (static_cast<unsigned char>(data[1]) >> 2) & 3;
        s.soundFormats |= 1u << s.soundCompression;
      }
      break;
    case kSwfDefineSound:
      if (data.size() >= 3) s.soundFormats |= 1u << (static_cast<unsigned char>(data[2]) >> 4);
      break;
    case kSwfSoundStreamBlock:
      ++s.soundBlocks;
      break;
    case kSwfDefineVideoStream:
      ++s.videoStreams;
      if (data.size() >= 10) s.videoCodec = static_cast<unsigned char>(data[9]);
      break;
    case kSwfFileAttributes:
      if (!data.isEmpty() && (static_cast<unsigned char>(data[0]) & 0x08)) s.actionScript3 = true;
      break;
    case kSwfDoAbc:
    case kSwfDoAbc2:
      s.actionScript3 = true;
      break;
    case kSwfVideoFrame:
      ++s.videoFrames;
      break;
    default:
      break;
  }
}

class SummaryVisitor : public SwfTagVisitor {
 public:
  qint64 Wanted(const SwfTagHead& tag) override {
    if (HoldsActions(tag.code) && tag.length > kScriptBytesRead) summary.scriptsBeyondTimeline = true;
    const bool script = HoldsActions(tag.code) || tag.code == kSwfDefineButton || tag.code == kSwfPlaceObject2 ||
                        tag.code == kSwfPlaceObject3;
    return HoldsActions(tag.code) && tag.length <= kScriptBytesRead ? tag.length : script ? 1 : kTagBytesRead;
  }
  bool Visit(const SwfTagHead& tag, const QByteArray& data) override {
    Note(tag.code, data, summary);
    if (tag.sprite == 0 && tag.code == kSwfDoAction && Stops(data, 0)) frameStops_ = true;
    if (tag.sprite == 0 && tag.code == kSwfShowFrame) {
      summary.stopsAtLastFrame = frameStops_;
      frameStops_ = false;
    }
    return true;
  }

  SwfSummary summary;

 private:
  bool frameStops_ = false;  // of the root frame whose tags come now
};

}  // namespace

bool KeepsToItself(const SwfSummary& summary) {
  return !summary.actionScript3 && !summary.scriptsBeyondTimeline && summary.videoStreams == 0;
}

std::optional<SwfSummary> SummariseSwf(QIODevice& file, std::string& error) {
  SummaryVisitor visitor;
  const std::optional<SwfWalk> walk = WalkSwfTags(file, visitor, error);
  if (!walk) return std::nullopt;
  SwfSummary& s = visitor.summary;
  s.signature = walk->header.signature;
  s.version = walk->header.version;
  s.lengthMatches = walk->lengthMatches;
  s.frameWidth = walk->header.frameWidth;
  s.frameHeight = walk->header.frameHeight;
  s.frameRate = walk->header.frameRate;
  s.frameCount = walk->header.frameCount;
  return s;
}

std::optional<SwfSummary> SummariseSwf(const QByteArray& file, std::string& error) {
  QBuffer buffer;
  buffer.setData(file);
  buffer.open(QIODevice::ReadOnly);
  return SummariseSwf(buffer, error);
}

}  // namespace orvanta
