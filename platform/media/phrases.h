#pragma once
// A page's sound cut into phrases at its pauses. A pause is at least
// kMinPause of frames quieter than the page's own loud level by
// kQuietBelowLoud; a phrase shorter than kMinPhrase joins the phrase nearer
// to it. The level is judged in 10 ms frames, and each edge then to 1 ms.
#include <cstdint>
#include <span>
#include <vector>

namespace orvanta {

inline constexpr double kMinPause = 0.25;        // seconds
inline constexpr double kMinPhrase = 0.3;        // seconds
inline constexpr double kQuietBelowLoud = 30;    // dB under the loud level
inline constexpr double kPeakAboveLoud = 20;     // dB: the loud level is at least the loudest frame's less this
inline constexpr double kSilentPageLevel = -60;  // dBFS: a page whose loud level is below is silent

struct Phrase {
  double start = 0;  // seconds on the movie's timeline
  double end = 0;
  friend bool operator==(const Phrase&, const Phrase&) = default;
};

// The phrases of mono `samples` at `rate` a second, in order; none for a
// silent page. The loud level is the 95th percentile of the frames' level,
// or the loudest frame's less kPeakAboveLoud on a page mostly quiet.
std::vector<Phrase> FindPhrases(std::span<const std::int16_t> samples, int rate);

}  // namespace orvanta
