/*
 * Tells from a sound record's format code whether it can be replayed and what messages call it.
 */
#include "platform/media/sound_formats.h"

namespace orvanta {

// Must agree with MakeSoundDecoder, whose decoders treat a code that is neither MP3 nor ADPCM as
// PCM.
bool CanReplaySoundFormat(int format) {
  return format == kSwfPcmNative || format == kSwfAdpcm || format == kSwfMp3 || format == kSwfPcmLittle;
}

std::string SoundFormatName(int format) {
  switch (format) {
    case kSwfPcmNative:
    case kSwfPcmLittle:
      return "uncompressed PCM";
    case kSwfAdpcm:
      return "ADPCM";
    case kSwfMp3:
      return "MP3";
    case kSwfNellymoser16k:
    case kSwfNellymoser8k:
    case kSwfNellymoser:
      return "Nellymoser";
    case kSwfSpeex:
      return "Speex";
    default:
      return "format " + std::to_string(format);
  }
}

}  // namespace orvanta
