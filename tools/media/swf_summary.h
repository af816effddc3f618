#pragma once
// What a lesson movie's bytes say about it: the SWF header (compressed
// files inflated) and which video and sound streams its tags declare.

#include <QByteArray>
#include <QIODevice>
#include <optional>
#include <string>

namespace orvanta {

// The longest movie the player takes, header included, once inflated: the
// player (Ruffle, WebAssembly with 32-bit addresses) holds the whole movie
// in one buffer, and a buffer there holds at most 2^31 - 1 bytes.
inline constexpr qint64 kMaxSwfLength = 0x7fffffff;

struct SwfSummary {
  std::string signature;  // "FWS" (plain), "CWS" (zlib) or "ZWS" (LZMA-compressed body)
  int version = 0;
  bool lengthMatches = false;  // the End tag ends where the header's length says
  int frameWidth = 0;          // stage size in pixels (the header gives twips)
  int frameHeight = 0;
  double frameRate = 0;  // frames per second
  int frameCount = 0;
  int videoCodec = -1;        // DefineVideoStream codec id; 2 is Sorenson H.263 (FLV)
  int soundCompression = -1;  // SoundStreamHead compression; 2 is MP3
  int soundRateCode = -1;     // 0..3 for 5.5, 11, 22, 44 kHz
  int soundBlocks = 0;        // SoundStreamBlock tags
  int videoFrames = 0;        // VideoFrame tags
};

// Reads the header and walks the tags as a stream, inflating no more than
// the header's length (at most kMaxSwfLength); nullopt with `error` set when
// the bytes are not a well-formed SWF file within that length.
std::optional<SwfSummary> SummariseSwf(QIODevice& file, std::string& error);
std::optional<SwfSummary> SummariseSwf(const QByteArray& file, std::string& error);

}  // namespace orvanta
