#pragma once
// Decoders of SWF sound data into mono 16-bit samples at the rate a page's
// sound is kept at: one decoder a stream (its blocks fed in order, an MP3
// frame may lean on the blocks before it) or a sound definition.
#include <QByteArray>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/sound_formats.h"

namespace orvanta {

inline constexpr int kPageSoundRate = 22050;

// What a sound record's flags byte says (SoundStreamHead's second byte,
// DefineSound's third): format, rate code, sample size and channels.
struct SwfSoundType {
  int format = 0;
  int rateCode = 0;  // 0..3: 5512.5, 11025, 22050, 44100 Hz
  bool sixteenBit = false;
  bool stereo = false;
  static SwfSoundType FromFlags(unsigned char flags);
  double rate() const;
};

class SoundDecoder {
 public:
  virtual ~SoundDecoder() = default;
  // Appends the samples of `data` to `out`. False when `out` would grow
  // past `limit` samples or the data cannot be decoded; error() says which.
  virtual bool Decode(const QByteArray& data, std::vector<std::int16_t>& out, std::size_t limit) = 0;
  const std::string& error() const { return error_; }

 protected:
  std::string error_;
};

// A decoder for `type`, whose format can be replayed.
std::unique_ptr<SoundDecoder> MakeSoundDecoder(const SwfSoundType& type);

}  // namespace orvanta
