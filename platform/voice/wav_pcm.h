#pragma once
// 16-bit PCM WAV files: the header the program writes in front of the raw
// samples it records, and the reading of such a file for playback.
#include <QByteArray>
#include <optional>

namespace orvanta {

struct WavPcm {
  int sampleRate = 0;
  int channels = 0;
  QByteArray samples;  // interleaved signed 16-bit little-endian
};

// A whole WAV file: the 44-byte RIFF header and then `pcm.samples`.
QByteArray WavFile(const WavPcm& pcm);

// The samples of a 16-bit PCM WAV file; none when `file` is not one (another
// encoding, a cut header, no data chunk). A data chunk cut short gives the
// samples that are there.
std::optional<WavPcm> ReadWav(const QByteArray& file);

}  // namespace orvanta
