/*
 * Turns two pitch contours into one mean distance in semitones. CompareContours reduces each
 * contour to its voiced frames, measured from that contour's own median, then aligns the two
 * sequences at the least total distance. Align fills its table row by row and walks the stored
 * steps back from the last pair to get the path.
 */
#include "services/pitch/contour_comparison.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace orvanta::pitch {
namespace {

// Needs at least one value, and takes a copy because nth_element reorders it. For an even count
// the lower middle value is the largest one left before `middle`: {4, 1, 3, 2} gives 0.5 * (2 + 3)
// = 2.5.
double Median(std::vector<double> values) {
  const std::size_t middle = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(middle), values.end());
  if (values.size() % 2) return values[middle];
  const double below = *std::max_element(values.begin(), values.begin() + std::ptrdiff_t(middle));
  return 0.5 * (below + values[middle]);
}

enum Step : std::uint8_t { kBoth, kSpeaker, kLearner };

// Dynamic time warping with steps of one frame in either contour or both;
// the table of steps is kept whole (one byte a cell) for the way back.
std::vector<std::pair<std::size_t, std::size_t>> Align(const std::vector<double>& a, const std::vector<double>& b,
                                                       double& total) {
  // Neither contour may be empty, or `n - 1` and `m - 1` below would wrap around; CompareContours
  // checks this first.
  const std::size_t n = a.size(), m = b.size();
  std::vector<std::uint8_t> steps(n * m);
  std::vector<double> previous(m), current(m);
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < m; ++j) {
      double best = 0;
      Step step = kBoth;
      if (i > 0 || j > 0) {
        best = std::numeric_limits<double>::infinity();
        if (i > 0 && j > 0) best = previous[j - 1];
        // The strict comparisons let a step in both contours win a tie, which keeps the path
        // short.
        if (i > 0 && previous[j] < best) best = previous[j], step = kSpeaker;
        if (j > 0 && current[j - 1] < best) best = current[j - 1], step = kLearner;
      }
      current[j] = best + std::abs(a[i] - b[j]);
      steps[i * m + j] = step;
    }
    std::swap(previous, current);
  }
  // The swap after the last row has left that row in `previous`.
  total = previous[m - 1];
  std::vector<std::pair<std::size_t, std::size_t>> path{{n - 1, m - 1}};
  for (std::size_t i = n - 1, j = m - 1; i > 0 || j > 0;) {
    const Step step = Step(steps[i * m + j]);
    // The first row holds only kLearner steps and the first column only kSpeaker steps, so neither
    // index drops below 0.
    if (step != kLearner) --i;
    if (step != kSpeaker) --j;
    path.emplace_back(i, j);
  }
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace

VoicedContour VoicedPart(const PitchContour& contour) {
  VoicedContour voiced;
  std::vector<double> hz;
  for (const PitchFrame& frame : contour) {
    if (!frame.voiced()) continue;
    if (hz.size() == kMostComparedFrames) break;
    voiced.times.push_back(frame.time);
    hz.push_back(frame.f0);
  }
  if (hz.empty()) return voiced;
  voiced.medianHz = Median(hz);
  // An F0 of twice the median gives +12, half of it -12.
  for (const double f : hz) voiced.semitones.push_back(12 * std::log2(f / *voiced.medianHz));
  return voiced;
}

ContourComparison CompareContours(const PitchContour& speaker, const PitchContour& learner) {
  ContourComparison result{VoicedPart(speaker), VoicedPart(learner), {}, {}};
  if (result.speaker.semitones.empty() || result.learner.semitones.empty()) return result;
  double total = 0;
  result.path = Align(result.speaker.semitones, result.learner.semitones, total);
  result.figure = total / double(result.path.size());
  return result;
}

}  // namespace orvanta::pitch
