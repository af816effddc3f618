#pragma once
// The sound formats of SWF's sound records, and which of them a page's
// sound can be read from for replay.
#include <string>

namespace orvanta {

enum SwfSoundFormat {
  kSwfPcmNative = 0,  // little-endian in every movie authored on a PC
  kSwfAdpcm = 1,
  kSwfMp3 = 2,
  kSwfPcmLittle = 3,
  kSwfNellymoser16k = 4,
  kSwfNellymoser8k = 5,
  kSwfNellymoser = 6,
  kSwfSpeex = 11,
};

bool CanReplaySoundFormat(int format);
// Its name, for messages: "MP3", "Nellymoser", "format 9".
std::string SoundFormatName(int format);

}  // namespace orvanta
