#pragma once
// What the pitch tracker's tests measure against: sounds made by sox and
// espeak-ng, Praat's contour of them, and how far a contour is from it.
#include <QString>
#include <QStringList>
#include <optional>

#include "services/pitch/pitch_tracker.h"

namespace orvanta::pitch {

// Runs a program to its end; false (with its output on stderr) when it
// could not start or failed.
bool RunTool(const QString& program, const QStringList& arguments);

struct MonoSound {
  std::vector<std::int16_t> samples;
  int sampleRate = 0;
};
// A 16-bit mono WAV file.
std::optional<MonoSound> ReadMonoWav(const QString& path);

// Praat's "To Pitch (ac)" of a WAV file, standard settings.
std::optional<PitchContour> PraatContour(const QString& wavPath);

struct Agreement {
  int frames = 0;         // in both contours, at the same times
  int voicingAgrees = 0;  // both voiced or both unvoiced
  int bothVoiced = 0;
  int withinSemitone = 0;       // of those both voiced
  double largestSemitones = 0;  // the largest difference there
  Agreement& operator+=(const Agreement& other);
  double VoicingShare() const { return frames ? double(voicingAgrees) / frames : 0; }
  double SemitoneShare() const { return bothVoiced ? double(withinSemitone) / bothVoiced : 0; }
};
// Frames are paired by time; a frame of either without a partner counts as
// a voicing disagreement.
Agreement Compare(const PitchContour& ours, const PitchContour& reference);

}  // namespace orvanta::pitch
