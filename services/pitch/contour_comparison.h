#pragma once
// How a learner's intonation follows a speaker's: the voiced frames of both
// contours in semitones from each one's own median (a voice may sit higher
// or lower, the shape is what counts), aligned in time by dynamic time
// warping, and the mean distance between them along the alignment.
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "services/pitch/pitch_tracker.h"

namespace orvanta::pitch {

// The voiced frames of one contour, in order.
struct VoicedContour {
  std::vector<double> times;       // s
  std::vector<double> semitones;   // from the median
  std::optional<double> medianHz;  // none without voiced frames
};

struct ContourComparison {
  VoicedContour speaker;
  VoicedContour learner;
  // Index pairs (speaker, learner) from the first frames to the last, each
  // a step of one frame in one or both; empty when there is no figure.
  std::vector<std::pair<std::size_t, std::size_t>> path;
  // The mean absolute difference in semitones along the path; none when
  // either contour has no voiced frame (silence, noise).
  std::optional<double> figure;
};

// The voiced frames compared of each contour at most: 30 s of voice, which
// keeps the alignment's table at 9 MB.
inline constexpr std::size_t kMostComparedFrames = 3000;
// The sound of each side tracked for a comparison at most: what holds those
// frames at 10 ms a frame. A page without pauses is one phrase as long as
// the page, up to 30 minutes.
inline constexpr double kMostComparedSeconds = 30;

VoicedContour VoicedPart(const PitchContour& contour);
ContourComparison CompareContours(const PitchContour& speaker, const PitchContour& learner);

}  // namespace orvanta::pitch
