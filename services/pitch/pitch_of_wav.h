#pragma once
// The pitch contour of a WAV file as it lies on disk: a take, a phrase's
// sound, any 16-bit PCM file of any rate, its channels mixed.
#include <QByteArray>
#include <QString>
#include <optional>

#include "services/pitch/pitch_tracker.h"

namespace orvanta::pitch {

// Nothing, with `error` set, when the bytes are not a 16-bit PCM WAV file.
std::optional<PitchContour> PitchOfWav(const QByteArray& file, QString& error);

}  // namespace orvanta::pitch
