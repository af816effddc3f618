#pragma once
// Brings 16-bit mono samples from one rate to another by linear
// interpolation, averaging over the input samples of each output sample
// first when it lowers the rate; it keeps its place from one block to the
// next. Plenty for speech phrases and their replay; SWF's own rates are
// 5512.5, 11025, 22050 and 44100 Hz.
#include <cstdint>
#include <span>
#include <vector>

namespace orvanta {

class Resampler {
 public:
  Resampler(double from, double to);
  void Push(std::span<const std::int16_t> in, std::vector<std::int16_t>& out);

 private:
  double step_;  // input samples an output sample
  int width_;    // of the averaging before a lower rate
  std::vector<std::int16_t> window_;
  std::size_t windowAt_ = 0;
  int sum_ = 0;
  std::vector<std::int16_t> pending_;  // averaged input not yet passed
  double at_ = 0;                      // where the next output sample falls in pending_
};

}  // namespace orvanta
