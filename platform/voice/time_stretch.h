#pragma once
// Plays sound slower or faster with its pitch kept, by libsonic (Apache-2.0):
// it repeats or drops whole pitch periods, which keeps speech natural at the
// learner's slow speeds.
#include <cstdint>
#include <span>
#include <vector>

namespace orvanta {

// `samples`, mono at `rate` a second, played at `speed` (0.75: a third
// longer). Speed 1, or a speed that is no positive number, gives the
// samples as they are.
std::vector<std::int16_t> TimeStretch(std::span<const std::int16_t> samples, int rate, double speed);

}  // namespace orvanta
