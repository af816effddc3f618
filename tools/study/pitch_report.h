#pragma once
// What `orvanta-study pitch` prints: the pitch contour of a WAV file, one
// line a frame (time in s, F0 in Hz or "-" where unvoiced), or as JSON an
// array of {"t": s, "f0": Hz or null}.
#include <QByteArray>

#include "services/pitch/pitch_tracker.h"

namespace orvanta::study {

QByteArray FormatPitchText(const pitch::PitchContour& contour);
QByteArray FormatPitchJson(const pitch::PitchContour& contour);

}  // namespace orvanta::study
