#pragma once
// What a lesson movie's bytes say about it: the SWF header (compressed
// files inflated) and which video and sound streams its tags declare.

#include <QByteArray>
#include <optional>
#include <string>

namespace orvanta {

struct SwfSummary {
  std::string signature;  // "FWS" (plain) or "CWS" (zlib-compressed body)
  int version = 0;
  bool lengthMatches = false;  // the header's file length is the real length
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

// Reads the header and walks the tags; nullopt with `error` set when the
// bytes are not a well-formed SWF file.
std::optional<SwfSummary> SummariseSwf(const QByteArray& file, std::string& error);

}  // namespace orvanta
