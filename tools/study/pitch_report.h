#pragma once
// What `orvanta-study pitch` prints: the pitch contour of a WAV file, one
// line a frame (time in s, F0 in Hz or "-" where unvoiced), or as JSON an
// array of {"t": s, "f0": Hz or null}.
#include <QByteArray>
#include <QString>
#include <optional>

#include "services/pitch/pitch_tracker.h"

namespace orvanta::study {

// The contour of a 16-bit PCM WAV file, its channels mixed; nothing, with
// `error` set, when the bytes are not such a file.
std::optional<pitch::PitchContour> PitchOfWav(const QByteArray& file, QString& error);

QByteArray FormatPitchText(const pitch::PitchContour& contour);
QByteArray FormatPitchJson(const pitch::PitchContour& contour);

}  // namespace orvanta::study
