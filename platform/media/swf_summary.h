#pragma once
// What a lesson movie's bytes say about it: the SWF header (compressed
// files inflated), which video and sound streams its tags declare, and
// whether its scripts reach beyond its own timeline.

#include <QByteArray>
#include <QIODevice>
#include <optional>
#include <string>

#include "platform/media/swf_tags.h"

namespace orvanta {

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
  // Bit n is set when a sound-stream head or a sound definition uses sound
  // format n (0..15): 2 is MP3, 4 to 6 Nellymoser, 11 Speex.
  unsigned soundFormats = 0;
  int videoFrames = 0;         // VideoFrame tags
  int videoStreams = 0;        // DefineVideoStream tags
  bool actionScript3 = false;  // the file attributes ask for AVM2, or it holds ABC code
  // Whether any script does more than stop, play or go to a frame of its
  // own timeline (frame and sprite actions, button actions of the second
  // kind); clip events and buttons of the first kind always count as more.
  // Such a movie may read or change what outlives it in a player instance:
  // the clock, globals, intervals, levels, the stage, sounds.
  bool scriptsBeyondTimeline = false;
  // Whether a frame action of the root timeline's last frame stops it, as a
  // lesson page's "stop()" does: the movie then stays on that frame rather
  // than starting again.
  bool stopsAtLastFrame = false;
};

// Whether the movie can play in a player instance that played another such
// movie before, without being able to tell that from a new instance: AVM1,
// no script beyond its own timeline, and no video (the player keeps every
// video stream's frames for the life of its instance).
bool KeepsToItself(const SwfSummary& summary);

// Reads the header and walks the tags as a stream, inflating no more than
// the header's length (at most kMaxSwfLength); nullopt with `error` set when
// the bytes are not a well-formed SWF file within that length.
std::optional<SwfSummary> SummariseSwf(QIODevice& file, std::string& error);
std::optional<SwfSummary> SummariseSwf(const QByteArray& file, std::string& error);

}  // namespace orvanta
