/*
 * Turns packed SWF ADPCM bytes into 16-bit samples. A reader hands out bits from the top of each
 * byte down, and the decoder runs each code through its channel's predicted sample and step index.
 * Both carry over from code to code until the next packet header replaces them.
 */
#include "platform/media/adpcm_swf.h"

#include <algorithm>
#include <array>

namespace orvanta {
namespace {

constexpr std::array<int, 89> kSteps = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

// How each code (its sign bit left out) moves the step index, by code size.
constexpr int kIndex2[] = {-1, 2};
constexpr int kIndex3[] = {-1, -1, 2, 4};
constexpr int kIndex4[] = {-1, -1, -1, -1, 2, 4, 6, 8};
constexpr int kIndex5[] = {-1, -1, -1, -1, -1, -1, -1, -1, 1, 2, 4, 6, 8, 10, 13, 16};
// Picked by code size minus 2. Each table has 2^(size - 1) entries, so a code without its sign bit
// stays inside it.
constexpr const int* kIndexTables[] = {kIndex2, kIndex3, kIndex4, kIndex5};

class Bits {
 public:
  explicit Bits(const QByteArray& data) : data_(data) {}
  qint64 left() const { return qint64(data_.size()) * 8 - at_; }
  // Does not check the end of the data: the caller compares left() with what it will take first.
  int Unsigned(int bits) {
    int value = 0;
    for (int i = 0; i < bits; ++i, ++at_)
      value = (value << 1) | ((static_cast<unsigned char>(data_[at_ / 8]) >> (7 - at_ % 8)) & 1);
    return value;
  }
  int Signed(int bits) {
    const int value = Unsigned(bits);
    return value & (1 << (bits - 1)) ? value - (1 << bits) : value;
  }

 private:
  const QByteArray& data_;
  qint64 at_ = 0;
};

struct Channel {
  int sample = 0;
  int index = 0;
};

}  // namespace

void DecodeSwfAdpcm(const QByteArray& data, int channels, std::vector<std::int16_t>& out) {
  Bits in(data);
  if (channels < 1 || in.left() < 2) return;
  const int size = in.Unsigned(2) + 2;
  const int* indexTable = kIndexTables[size - 2];
  const int sign = 1 << (size - 1);
  std::vector<Channel> state(static_cast<std::size_t>(channels));
  while (in.left() >= 22 * channels) {
    for (Channel& c : state) {
      c.sample = in.Signed(16);
      c.index = in.Unsigned(6);
      out.push_back(static_cast<std::int16_t>(c.sample));
    }
    // Counts from 1 because the header's samples are the packet's first frame.
    for (int frame = 1; frame < 4096 && in.left() >= size * channels; ++frame) {
      for (Channel& c : state) {
        const int code = in.Unsigned(size);
        // The difference is (magnitude + 1/2) steps, over 2^(size - 2).
        int step = kSteps[static_cast<std::size_t>(std::clamp(c.index, 0, 88))];
        int difference = 0;
        // With 4-bit codes, step 16 and code 0101, bits 4 and 1 add 16 and 4, and the step left
        // over, 2, adds the half: 22, which is 5.5 * 16 / 4.
        for (int bit = sign >> 1; bit; bit >>= 1, step >>= 1)
          if (code & bit) difference += step;
        difference += step;
        c.sample = std::clamp(code & sign ? c.sample - difference : c.sample + difference, -32768, 32767);
        c.index = std::clamp(c.index + indexTable[code & (sign - 1)], 0, 88);
        out.push_back(static_cast<std::int16_t>(c.sample));
      }
    }
  }
}

}  // namespace orvanta
