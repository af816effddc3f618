#pragma once
// The fundamental frequency (F0) of speech, frame by frame, by Boersma's
// autocorrelation method (1993) as Praat's "To Pitch (ac)" runs it: the
// autocorrelation of a Hann-windowed frame divided by the window's own, its
// peaks as candidates (strength by sinc interpolation), and the cheapest
// path through them over the whole sound (Viterbi). The defaults are Praat's
// standard settings.
#include <cstdint>
#include <span>
#include <vector>

namespace orvanta::pitch {

struct PitchSettings {
  double timeStep = 0.01;  // s between frames
  double floor = 75;       // Hz; the window is three periods of it (40 ms)
  double ceiling = 600;    // Hz; at most half the sample rate
  int maxCandidates = 15;  // the unvoiced one included
  double silenceThreshold = 0.03;
  double voicingThreshold = 0.45;
  double octaveCost = 0.01;
  double octaveJumpCost = 0.35;
  double voicedUnvoicedCost = 0.14;
};

struct PitchFrame {
  double time = 0;  // s from the start of the sound: the middle of the frame's window
  double f0 = 0;    // Hz; 0 when the frame is unvoiced
  bool voiced() const { return f0 > 0; }
};

using PitchContour = std::vector<PitchFrame>;

// The frames of a mono sound, centred on it as Praat centres them; a sample
// that is no finite number counts as silence. None for a sound shorter than
// the window, a rate too low for the floor's window to hold five samples or
// above kHighestRate, or settings without a floor below the ceiling.
inline constexpr int kHighestRate = 384000;
PitchContour TrackPitch(std::span<const float> samples, int sampleRate, const PitchSettings& settings = {});
PitchContour TrackPitch(std::span<const std::int16_t> samples, int sampleRate, const PitchSettings& settings = {});

}  // namespace orvanta::pitch
