/*
 * Runs the samples through a sonic stream block by block, reading out what is ready after each
 * write and the rest after a flush. With nothing to stretch, or no stream to do it, the samples
 * come back as they are.
 */
#include "platform/voice/time_stretch.h"

#include <sonic.h>

#include <cmath>
#include <memory>
#include <type_traits>

namespace orvanta {

std::vector<std::int16_t> TimeStretch(std::span<const std::int16_t> samples, int rate, double speed) {
  // Negated so that NaN is caught too.
  if (!(speed > 0) || speed == 1 || samples.empty() || rate <= 0) return {samples.begin(), samples.end()};
  const std::unique_ptr<std::remove_pointer_t<sonicStream>, void (*)(sonicStream)> stream(sonicCreateStream(rate, 1),
                                                                                          sonicDestroyStream);
  if (!stream) return {samples.begin(), samples.end()};
  sonicSetSpeed(stream.get(), static_cast<float>(speed));
  std::vector<std::int16_t> out;
  // An estimate that spares reallocations: 16000 samples at 16 kHz and speed 0.75 reserve 21334 +
  // 1600.
  out.reserve(static_cast<std::size_t>(std::ceil(samples.size() / speed)) + rate / 10);
  std::vector<short> block(4096);
  const auto drain = [&] {
    for (int got; (got = sonicReadShortFromStream(stream.get(), block.data(), static_cast<int>(block.size()))) > 0;)
      out.insert(out.end(), block.begin(), block.begin() + got);
  };
  // Sonic takes the samples in blocks it copies; it never writes to them.
  constexpr std::size_t kBlock = 4096;
  for (std::size_t at = 0; at < samples.size(); at += kBlock) {
    const std::size_t count = std::min(kBlock, samples.size() - at);
    sonicWriteShortToStream(stream.get(), const_cast<short*>(samples.data() + at), static_cast<int>(count));
    drain();
  }
  // Sonic holds samples back until it has enough to work on; without the flush the sound would
  // lose its end.
  sonicFlushStream(stream.get());
  drain();
  return out;
}

}  // namespace orvanta
