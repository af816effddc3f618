#pragma once
// The format and samples of a RIFF WAVE file, for checking sound cues.

#include <QByteArray>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvanta {

struct WavSummary {
  int formatTag = 0;  // 1 is integer PCM
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  std::vector<std::int16_t> samples;  // interleaved; filled for 16-bit PCM only
  double seconds() const { return channels && sampleRate ? double(samples.size()) / channels / sampleRate : 0; }
};

// nullopt with `error` set when the bytes are not a RIFF WAVE file with a
// format chunk before its data chunk.
std::optional<WavSummary> SummariseWav(const QByteArray& file, std::string& error);

}  // namespace orvanta
