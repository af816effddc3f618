/*
 * Turns SWF sound blocks into mono samples appended to the caller's buffer, by one of two decoders
 * behind one interface. PCM and ADPCM are unpacked, mixed down and sent through a Resampler; MP3
 * goes to libmpg123, which does all three steps. Both decoders keep state between calls, so one
 * decoder serves one sound, its blocks in order, and both fail once the limit would be passed.
 */
#include "platform/media/sound_decoder.h"

#include <mpg123.h>

#include <QtEndian>
#include <mutex>

#include "platform/media/adpcm_swf.h"
#include "platform/media/resampler.h"

namespace orvanta {
namespace {

// Averages interleaved stereo into mono, in place.
void ToMono(std::vector<std::int16_t>& samples) {
  // Writing at i / 2 never overtakes the reading at i, so no second buffer is needed; an odd last
  // sample is dropped.
  for (std::size_t i = 0; i + 1 < samples.size(); i += 2)
    samples[i / 2] = static_cast<std::int16_t>((samples[i] + samples[i + 1]) / 2);
  samples.resize(samples.size() / 2);
}

// PCM and ADPCM: each block stands alone, then goes through one resampler.
class BlockDecoder : public SoundDecoder {
 public:
  explicit BlockDecoder(const SwfSoundType& type) : type_(type), resampler_(type.rate(), kPageSoundRate) {}

  bool Decode(const QByteArray& data, std::vector<std::int16_t>& out, std::size_t limit) override {
    // Judged before decoding, so that a block of silence claiming hours
    // is never held.
    if (out.size() + static_cast<std::size_t>(static_cast<double>(Frames(data)) * kPageSoundRate / type_.rate()) >
        limit) {
      error_ = "more sound than a page may hold";
      return false;
    }
    std::vector<std::int16_t> samples;
    if (type_.format == kSwfAdpcm) {
      DecodeSwfAdpcm(data, type_.stereo ? 2 : 1, samples);
    } else if (type_.sixteenBit) {
      samples.resize(static_cast<std::size_t>(data.size() / 2));
      for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = qFromLittleEndian<qint16>(data.constData() + 2 * i);
    } else {
      // 8-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
      // becomes 32512.
      for (const char byte : data)
        samples.push_back(static_cast<std::int16_t>((static_cast<unsigned char>(byte) - 128) << 8));
    }
    if (type_.stereo) ToMono(samples);
    resampler_.Push(samples, out);
    return true;
  }

 private:
  // How many sample frames `data` holds (for ADPCM, the codes' bits over
  // the code size).
  qint64 Frames(const QByteArray& data) const {
    const int channels = type_.stereo ? 2 : 1;
    if (type_.format != kSwfAdpcm) return data.size() / (type_.sixteenBit ? 2 : 1) / channels;
    // The top two bits of an ADPCM block's first byte give the code size, 2 to 5 bits: with 4-bit
    // mono codes, 100 bytes count as 200 frames. An empty block has no byte to read.
    const int codeBits = data.isEmpty() ? 2 : (static_cast<unsigned char>(data[0]) >> 6) + 2;
    return data.size() * 8 / (codeBits * channels);
  }

  SwfSoundType type_;
  Resampler resampler_;
};

// MP3 through libmpg123, fed block by block; it resamples and mixes down to
// mono itself, whatever rate each MP3 frame gives.
class Mp3Decoder : public SoundDecoder {
 public:
  Mp3Decoder() {
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
    int status = MPG123_OK;
    handle_ = mpg123_new(nullptr, &status);
    // Clearing all output formats and then allowing just one makes libmpg123 convert to it. A
    // failed step leaves error_ set, and Decode then refuses every block.
    if (!handle_ || mpg123_param(handle_, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_MONO_MIX, 0) != MPG123_OK ||
        mpg123_format_none(handle_) != MPG123_OK ||
        mpg123_format(handle_, kPageSoundRate, MPG123_MONO, MPG123_ENC_SIGNED_16) != MPG123_OK ||
        mpg123_open_feed(handle_) != MPG123_OK)
      error_ = "the MP3 decoder cannot start";
  }
  ~Mp3Decoder() override { mpg123_delete(handle_); }
  Mp3Decoder(const Mp3Decoder&) = delete;
  Mp3Decoder& operator=(const Mp3Decoder&) = delete;

  bool Decode(const QByteArray& data, std::vector<std::int16_t>& out, std::size_t limit) override {
    if (!error_.empty()) return false;
    if (mpg123_feed(handle_, reinterpret_cast<const unsigned char*>(data.constData()),
                    static_cast<std::size_t>(data.size())) != MPG123_OK) {
      error_ = mpg123_strerror(handle_);
      return false;
    }
    while (true) {
      off_t frame = 0;
      unsigned char* audio = nullptr;
      std::size_t bytes = 0;
      const int status = mpg123_decode_frame(handle_, &frame, &audio, &bytes);
      // Running out of input is the normal end of a block; a frame cut off here stays in the
      // handle until the next block completes it.
      if (status == MPG123_NEED_MORE || status == MPG123_DONE) return true;
      if (status == MPG123_NEW_FORMAT) continue;
      if (status != MPG123_OK) {
        error_ = std::string("the MP3 data cannot be decoded: ") + mpg123_plain_strerror(status);
        return false;
      }
      const auto* samples = reinterpret_cast<const std::int16_t*>(audio);
      if (out.size() + bytes / 2 > limit) {
        error_ = "more sound than a page may hold";
        return false;
      }
      out.insert(out.end(), samples, samples + bytes / 2);
    }
  }

 private:
  mpg123_handle* handle_ = nullptr;
};

}  // namespace

// 0x2B, for example, gives format 2, rate code 2 (22050 Hz), 16-bit and stereo.
SwfSoundType SwfSoundType::FromFlags(unsigned char flags) {
  return {
      .format = flags >> 4, .rateCode = (flags >> 2) & 3, .sixteenBit = (flags & 2) != 0, .stereo = (flags & 1) != 0};
}

double SwfSoundType::rate() const {
  static constexpr double kRates[] = {5512.5, 11025, 22050, 44100};
  return kRates[rateCode & 3];
}

// Formats other than MP3 and ADPCM are read as PCM, so check CanReplaySoundFormat before calling.
std::unique_ptr<SoundDecoder> MakeSoundDecoder(const SwfSoundType& type) {
  if (type.format == kSwfMp3) return std::make_unique<Mp3Decoder>();
  return std::make_unique<BlockDecoder>(type);
}

}  // namespace orvanta
