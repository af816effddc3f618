#pragma once
// A walk over a SWF movie's tags as a stream: the header, then every tag of
// the root timeline and of each sprite in the order the file holds them,
// inflating no more than the header's length (at most kMaxSwfLength). The
// summary and the page's sound both read the movie through it.
#include <QByteArray>
#include <QIODevice>
#include <optional>
#include <string>

namespace orvanta {

// The longest movie the player takes, header included, once inflated: the
// player (Ruffle, WebAssembly with 32-bit addresses) holds the whole movie
// in one buffer, and a buffer there holds at most 2^31 - 1 bytes.
inline constexpr qint64 kMaxSwfLength = 0x7fffffff;

enum SwfTagCode {
  kSwfEnd = 0,
  kSwfShowFrame = 1,
  kSwfPlaceObject = 4,
  kSwfDefineButton = 7,
  kSwfDoAction = 12,
  kSwfDefineSound = 14,
  kSwfStartSound = 15,
  kSwfSoundStreamHead = 18,
  kSwfSoundStreamBlock = 19,
  kSwfPlaceObject2 = 26,
  kSwfDefineButton2 = 34,
  kSwfDefineSprite = 39,
  kSwfSoundStreamHead2 = 45,
  kSwfDoInitAction = 59,
  kSwfDefineVideoStream = 60,
  kSwfVideoFrame = 61,
  kSwfFileAttributes = 69,
  kSwfPlaceObject3 = 70,
  kSwfDoAbc = 72,
  kSwfSymbolClass = 76,
  kSwfDoAbc2 = 82,
  kSwfStartSound2 = 89,
};

struct SwfHeader {
  std::string signature;  // "FWS" (plain), "CWS" (zlib) or "ZWS" (LZMA-compressed body)
  int version = 0;
  qint64 length = 0;   // as declared, header included
  int frameWidth = 0;  // stage size in pixels (the header gives twips)
  int frameHeight = 0;
  double frameRate = 0;  // frames per second
  int frameCount = 0;
};

struct SwfTagHead {
  int code = 0;
  qint64 length = 0;  // of the tag's body
  int sprite = 0;     // the id of the sprite whose tags these are; 0 on the root timeline
};

// Told each tag but the sprites' own DefineSprite and End tags, whose
// contents come as tags of their own.
class SwfTagVisitor {
 public:
  virtual ~SwfTagVisitor() = default;
  virtual void Header(const SwfHeader&) {}
  // How many of the tag's first bytes Visit wants; the rest is skipped. A
  // negative count ends the walk before the tag is read.
  virtual qint64 Wanted(const SwfTagHead& tag) = 0;
  // The first bytes of the tag; false ends the walk early.
  virtual bool Visit(const SwfTagHead& tag, const QByteArray& data) = 0;
};

struct SwfWalk {
  SwfHeader header;
  bool stopped = false;        // a Visit ended the walk before the End tag
  bool lengthMatches = false;  // the End tag ends where the header's length says
};

// nullopt with `error` set when the bytes are not a well-formed SWF file
// within its declared length (up to where the visitor stopped the walk).
std::optional<SwfWalk> WalkSwfTags(QIODevice& file, SwfTagVisitor& visitor, std::string& error);

}  // namespace orvanta
