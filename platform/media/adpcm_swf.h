#pragma once
// The ADPCM of SWF sound: a 2-bit code size (2 to 5 bits a sample), then
// packets of up to 4096 sample frames, each opening with every channel's
// 16-bit sample and 6-bit step index and going on with one code a channel a
// frame, as IMA ADPCM with the step index moved by a table for each size.
#include <QByteArray>
#include <cstdint>
#include <vector>

namespace orvanta {

// Appends the samples of `data` to `out`, the channels interleaved; a
// packet cut short gives the samples it holds.
void DecodeSwfAdpcm(const QByteArray& data, int channels, std::vector<std::int16_t>& out);

}  // namespace orvanta
