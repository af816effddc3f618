#include "platform/media/page_sound.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

#include "platform/media/swf_tags.h"

namespace orvanta {
namespace {

constexpr auto kMaxSamples = static_cast<std::size_t>(kMaxPageSoundSeconds * kPageSoundRate);
// A frame's sound block, and all sound definitions together: far beyond what
// a lesson holds (a frame of 44.1 kHz stereo PCM at one frame a second is
// 176 KiB), small enough to hold.
constexpr qint64 kMaxBlockBytes = 16 << 20;
constexpr qint64 kMaxDefinitionBytes = 64 << 20;
// The sound of all streams and started sounds together, mixed into the
// track: the same sound started on every frame would otherwise cost the
// time of playing each.
constexpr qint64 kMaxMixedSamples = 4 * qint64(kMaxSamples);
// Tags walked; a 30-minute lesson at 30 frames a second shows 54,000 frames.
constexpr qint64 kMaxTags = 1 << 21;
// Of a PlaceObject tag, enough for the character placed behind a class name.
constexpr qint64 kPlacementBytes = 256;
// Sprites placed in sprites, followed this deep.
constexpr int kMaxNesting = 16;

quint16 u16(const QByteArray& b, qsizetype at) {
  return qFromLittleEndian<quint16>(b.constData() + at);
}
quint32 u32(const QByteArray& b, qsizetype at) {
  return qFromLittleEndian<quint32>(b.constData() + at);
}
unsigned char byte(const QByteArray& b, qsizetype at) {
  return static_cast<unsigned char>(b[at]);
}

// One timeline's stream sound: the samples decoded, from `origin` on.
struct Stream {
  SwfSoundType type;
  std::unique_ptr<SoundDecoder> decoder;
  std::vector<std::int16_t> pcm;
  std::optional<qint64> origin;  // samples from the timeline's first frame
  int lastFrame = -1;            // of the last block
};

struct Definition {
  SwfSoundType type;
  QByteArray data;
};

// A StartSound: a sound started, or with `stop` stopped, on a frame.
struct Start {
  int timeline = 0;
  int frame = 0;
  int sound = 0;
  bool stop = false;
  qint64 in = 0;    // the first sample played and the one after the last,
  qint64 out = -1;  // at 44.1 kHz as SWF gives them; -1 for the end
};

// Where a sprite first shows: on which timeline and frame.
struct Placement {
  int timeline = 0;
  int frame = 0;
};

// The character a PlaceObject tag puts on the stage, if it names one.
std::optional<int> PlacedCharacter(int code, const QByteArray& data) {
  if (code == kSwfPlaceObject) return data.size() >= 2 ? std::optional<int>(u16(data, 0)) : std::nullopt;
  const bool third = code == kSwfPlaceObject3;
  const qsizetype flagBytes = third ? 2 : 1;
  if (data.size() < flagBytes + 4 || !(byte(data, 0) & 0x02)) return std::nullopt;
  qsizetype at = flagBytes + 2;  // past the depth
  if (third && ((byte(data, 1) & 0x08) || (byte(data, 1) & 0x10))) {
    at = data.indexOf('\0', at) + 1;  // past the class name
    if (at == 0) return std::nullopt;
  }
  return at + 2 <= data.size() ? std::optional<int>(u16(data, at)) : std::nullopt;
}

class SoundVisitor : public SwfTagVisitor {
 public:
  explicit SoundVisitor(const std::atomic<bool>* cancelled) : cancelled_(cancelled) {}

  void Header(const SwfHeader& header) override { frameRate_ = header.frameRate; }

  qint64 Wanted(const SwfTagHead& tag) override {
    if (++tags_ > kMaxTags) return Refuse("it holds more than " + std::to_string(kMaxTags) + " tags");
    if (Cancelled()) return Refuse("the read was cancelled");
    switch (tag.code) {
      case kSwfSoundStreamHead:
      case kSwfSoundStreamHead2:
        return 2;
      case kSwfSoundStreamBlock:
        if (tag.length > kMaxBlockBytes)
          return Refuse("a sound block of " + std::to_string(tag.length) + " bytes, more than " +
                        std::to_string(kMaxBlockBytes));
        return tag.length;
      case kSwfDefineSound:
        definitionBytes_ += tag.length;
        if (definitionBytes_ > kMaxDefinitionBytes)
          return Refuse("its sound definitions hold more than " + std::to_string(kMaxDefinitionBytes) + " bytes");
        return tag.length;
      case kSwfStartSound:
      case kSwfStartSound2:
      case kSwfSymbolClass:
        return std::min<qint64>(tag.length, 1 << 20);
      case kSwfPlaceObject:
      case kSwfPlaceObject2:
      case kSwfPlaceObject3:
        return kPlacementBytes;
      default:
        return 0;
    }
  }

  bool Visit(const SwfTagHead& tag, const QByteArray& data) override {
    switch (tag.code) {
      case kSwfShowFrame:
        ++frames_[tag.sprite];
        return true;
      case kSwfSoundStreamHead:
      case kSwfSoundStreamHead2:
        if (data.size() >= 2) Head(tag.sprite, SwfSoundType::FromFlags(byte(data, 1)));
        return true;
      case kSwfSoundStreamBlock:
        return Block(tag.sprite, data);
      case kSwfDefineSound:
        if (data.size() >= 7) {
          const SwfSoundType type = SwfSoundType::FromFlags(byte(data, 2));
          // MP3 data opens with the samples to skip, which are not applied.
          definitions_[u16(data, 0)] = {type, data.mid(type.format == kSwfMp3 ? 9 : 7)};
        }
        return true;
      case kSwfStartSound:
        if (data.size() >= 3) StartOf(tag.sprite, u16(data, 0), data.mid(2));
        return true;
      case kSwfStartSound2:
        if (const qsizetype end = data.indexOf('\0'); end >= 0) {
          const auto symbol = symbols_.find(data.left(end));
          if (symbol != symbols_.end()) StartOf(tag.sprite, symbol->second, data.mid(end + 1));
        }
        return true;
      case kSwfSymbolClass:
        Symbols(data);
        return true;
      case kSwfPlaceObject:
      case kSwfPlaceObject2:
      case kSwfPlaceObject3:
        if (const std::optional<int> character = PlacedCharacter(tag.code, data))
          placements_.try_emplace(*character, Placement{tag.sprite, frames_[tag.sprite]});
        return true;
      default:
        return true;
    }
  }

  PageSound Result() {
    PageSound sound;
    if (Cancelled()) Refuse("the read was cancelled");
    if (!refused_.empty()) return Refused(refused_);
    if (!cannotReplay_.empty()) return {.status = PageSound::Status::CannotReplay, .why = cannotReplay_, .samples = {}};
    struct Piece {
      const std::vector<std::int16_t>* pcm;
      qint64 from, to;  // samples of pcm
      qint64 at;        // on the movie's timeline
    };
    std::vector<Piece> pieces;
    for (const auto& [timeline, stream] : streams_) {
      const std::optional<qint64> origin = Origin(timeline, 0);
      if (origin && stream.origin && !stream.pcm.empty())
        pieces.push_back({&stream.pcm, 0, qint64(stream.pcm.size()), *origin + *stream.origin});
    }
    for (const Start& start : starts_) {
      const std::optional<qint64> origin = Origin(start.timeline, 0);
      if (start.stop || !origin || !definitions_.contains(start.sound)) continue;
      const Definition& definition = definitions_[start.sound];
      if (!CanReplaySoundFormat(definition.type.format))
        return {.status = PageSound::Status::CannotReplay,
                .why = "an event sound is in " + SoundFormatName(definition.type.format),
                .samples = {}};
      const std::vector<std::int16_t>* pcm = Decoded(start.sound);
      if (!pcm) return Refused(refused_);
      const qint64 at = *origin + FrameSample(start.frame);
      const qint64 from = std::min<qint64>(start.in * kPageSoundRate / 44100, qint64(pcm->size()));
      qint64 to = start.out < 0 ? qint64(pcm->size())
                                : std::clamp<qint64>(start.out * kPageSoundRate / 44100, from, qint64(pcm->size()));
      if (const std::optional<qint64> stop = StopAfter(start.sound, at)) to = std::min(to, from + *stop - at);
      pieces.push_back({pcm, from, to, at});
    }
    qint64 length = 0, mixed = 0;
    for (const Piece& piece : pieces) {
      length = std::max(length, piece.at + piece.to - piece.from);
      mixed += piece.to - piece.from;
    }
    if (length > qint64(kMaxSamples)) return Refused("its sound runs past 30 minutes");
    if (mixed > kMaxMixedSamples) return Refused("it plays more than two hours of sound over one another");
    if (length == 0) return sound;
    if (frameRate_ <= 0) return Refused("its frame rate is 0, so its sound has no place in time");
    sound.status = PageSound::Status::Read;
    sound.samples.assign(static_cast<std::size_t>(length), 0);
    for (const Piece& piece : pieces) {
      std::int16_t* to = sound.samples.data() + piece.at;
      for (qint64 i = piece.from; i < piece.to; ++i, ++to)
        *to = static_cast<std::int16_t>(std::clamp(*to + (*piece.pcm)[std::size_t(i)], -32768, 32767));
    }
    return sound;
  }

 private:
  static PageSound Refused(const std::string& why) {
    return {.status = PageSound::Status::Refused, .why = why, .samples = {}};
  }

  bool Cancelled() const { return cancelled_ && cancelled_->load(); }

  // For Wanted: ends the walk.
  qint64 Refuse(const std::string& why) {
    if (refused_.empty()) refused_ = why;
    return -1;
  }
  // For Visit: ends the walk.
  bool Halt(const std::string& why) {
    Refuse(why);
    return false;
  }

  qint64 FrameSample(int frame) const {
    return frameRate_ > 0 ? std::llround(double(frame) * kPageSoundRate / frameRate_) : 0;
  }

  void Head(int timeline, const SwfSoundType& type) {
    Stream& stream = streams_[timeline];
    stream.type = type;
    stream.decoder = CanReplaySoundFormat(type.format) ? MakeSoundDecoder(type) : nullptr;
  }

  bool Block(int timeline, const QByteArray& data) {
    const auto found = streams_.find(timeline);
    if (found == streams_.end()) return true;  // no head: not played
    Stream& stream = found->second;
    if (!stream.decoder) {
      cannotReplay_ = "its stream sound is in " + SoundFormatName(stream.type.format);
      return false;
    }
    // The blocks play one after another, however long each frame shows;
    // after frames without a block the stream starts again where its frame
    // is, and not before the sound already read ends.
    const int frame = frames_[timeline];
    const qint64 frameStart = FrameSample(frame);
    if (!stream.origin) stream.origin = frameStart;
    const qint64 gap = frameStart - (*stream.origin + qint64(stream.pcm.size()));
    if (frame > stream.lastFrame + 1 && gap > 0) {
      if (decoded_ + std::size_t(gap) > kMaxSamples) return Halt("its sound runs past 30 minutes");
      stream.pcm.resize(stream.pcm.size() + std::size_t(gap), 0);
      decoded_ += std::size_t(gap);
    }
    stream.lastFrame = frame;
    // MP3 blocks open with their sample count and the samples to skip.
    const QByteArray sound = stream.type.format == kSwfMp3 ? data.mid(4) : data;
    const std::size_t before = stream.pcm.size();
    const bool decoded = stream.decoder->Decode(sound, stream.pcm, before + (kMaxSamples - decoded_));
    decoded_ += stream.pcm.size() - before;
    if (!decoded) return Halt("its stream sound: " + stream.decoder->error());
    return true;
  }

  // SOUNDINFO: flags (stop, no multiple, envelope, loops, out point, in
  // point), then the points. Loops and envelopes are not followed: the
  // sound is taken once, as recorded.
  void StartOf(int timeline, int sound, const QByteArray& info) {
    if (info.isEmpty()) return;
    const unsigned char flags = byte(info, 0);
    Start start{.timeline = timeline, .frame = frames_[timeline], .sound = sound, .stop = (flags & 0x20) != 0};
    qsizetype at = 1;
    if ((flags & 0x01) && at + 4 <= info.size()) start.in = u32(info, std::exchange(at, at + 4));
    if ((flags & 0x02) && at + 4 <= info.size()) start.out = u32(info, at);
    if (starts_.size() < std::size_t(kMaxTags)) starts_.push_back(start);
  }

  void Symbols(const QByteArray& data) {
    qsizetype at = 2;
    for (int i = 0; data.size() >= 2 && i < u16(data, 0) && at + 2 < data.size(); ++i) {
      const qsizetype end = data.indexOf('\0', at + 2);
      if (end < 0) return;
      symbols_[data.mid(at + 2, end - at - 2)] = u16(data, at);
      at = end + 1;
    }
  }

  // Where the timeline's first frame falls on the root's, in samples;
  // nullopt for a sprite never placed.
  std::optional<qint64> Origin(int timeline, int depth) const {
    if (timeline == 0) return 0;
    const auto placed = placements_.find(timeline);
    if (placed == placements_.end() || depth > kMaxNesting) return std::nullopt;
    const std::optional<qint64> parent = Origin(placed->second.timeline, depth + 1);
    return parent ? std::optional<qint64>(*parent + FrameSample(placed->second.frame)) : std::nullopt;
  }

  // The decoded samples of a definition, decoded once; nullptr with
  // refused_ set when it cannot be.
  const std::vector<std::int16_t>* Decoded(int sound) {
    if (const auto done = decodedSounds_.find(sound); done != decodedSounds_.end()) return &done->second;
    if (Cancelled()) {
      Refuse("the read was cancelled");
      return nullptr;
    }
    const Definition& definition = definitions_.at(sound);
    std::vector<std::int16_t> pcm;
    const std::unique_ptr<SoundDecoder> decoder = MakeSoundDecoder(definition.type);
    if (!decoder->Decode(definition.data, pcm, kMaxSamples - decoded_)) {
      Refuse("sound " + std::to_string(sound) + ": " + decoder->error());
      return nullptr;
    }
    decoded_ += pcm.size();
    return &(decodedSounds_[sound] = std::move(pcm));
  }

  // When the first stop of `sound` after `at` falls, if one does.
  std::optional<qint64> StopAfter(int sound, qint64 at) {
    if (!stops_) {
      stops_.emplace();
      for (const Start& start : starts_)
        if (const std::optional<qint64> origin = Origin(start.timeline, 0); start.stop && origin)
          (*stops_)[start.sound].push_back(*origin + FrameSample(start.frame));
      for (auto& [_, times] : *stops_) std::sort(times.begin(), times.end());
    }
    const auto stops = stops_->find(sound);
    if (stops == stops_->end()) return std::nullopt;
    const auto after = std::upper_bound(stops->second.begin(), stops->second.end(), at);
    return after == stops->second.end() ? std::nullopt : std::optional<qint64>(*after);
  }

  const std::atomic<bool>* cancelled_;
  double frameRate_ = 0;
  qint64 tags_ = 0;
  qint64 definitionBytes_ = 0;
  std::size_t decoded_ = 0;  // samples decoded so far, streams and definitions
  std::string refused_;
  std::string cannotReplay_;
  std::map<int, int> frames_;  // timeline -> frames shown so far
  std::map<int, Stream> streams_;
  std::map<int, Definition> definitions_;
  std::map<int, std::vector<std::int16_t>> decodedSounds_;
  std::map<QByteArray, int> symbols_;
  std::map<int, Placement> placements_;  // character -> its first placement
  std::vector<Start> starts_;
  // Sound -> when it is stopped, in order; gathered at the first need.
  std::optional<std::map<int, std::vector<qint64>>> stops_;
};

}  // namespace

PageSound ReadPageSound(QIODevice& file, const std::atomic<bool>* cancelled) {
  SoundVisitor visitor(cancelled);
  std::string error;
  if (!WalkSwfTags(file, visitor, error))
    return {.status = PageSound::Status::Refused, .why = "not a readable SWF movie: " + error, .samples = {}};
  return visitor.Result();
}

PageSound ReadPageSound(const QString& path, const std::atomic<bool>* cancelled) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {.status = PageSound::Status::Refused,
            .why = "cannot be read: " + file.errorString().toStdString(),
            .samples = {}};
  return ReadPageSound(file, cancelled);
}

}  // namespace orvanta
