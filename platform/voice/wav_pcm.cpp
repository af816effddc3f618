/*
 * Writes and reads 16-bit PCM WAV files held in memory. Writing puts a fixed header before the
 * samples; reading walks the file's chunks, so it also takes files with other chunks between the
 * header and the samples. Numbers go through the little-endian helpers, whatever the machine's own
 * byte order. The read helpers check no bounds: their caller does so first.
 */
#include "platform/voice/wav_pcm.h"

#include <QtEndian>

namespace orvanta {
namespace {

constexpr int kBytesPerSample = 2;
constexpr quint16 kPcmFormat = 1;

void Append16(QByteArray& out, quint16 value) {
  char bytes[2];
  qToLittleEndian(value, bytes);
  out.append(bytes, 2);
}

void Append32(QByteArray& out, quint32 value) {
  char bytes[4];
  qToLittleEndian(value, bytes);
  out.append(bytes, 4);
}

quint16 Read16(const QByteArray& in, qsizetype at) {
  return qFromLittleEndian<quint16>(in.constData() + at);
}

quint32 Read32(const QByteArray& in, qsizetype at) {
  return qFromLittleEndian<quint32>(in.constData() + at);
}

}  // namespace

QByteArray WavFile(const WavPcm& pcm) {
  const auto dataBytes = static_cast<quint32>(pcm.samples.size());
  const int blockAlign = pcm.channels * kBytesPerSample;
  QByteArray file;
  file.reserve(44 + pcm.samples.size());
  file.append("RIFF");
  // The RIFF size leaves out the 8 bytes of its own id and size field: 44 - 8 = 36, plus the
  // samples.
  Append32(file, 36 + dataBytes);
  file.append("WAVEfmt ");
  Append32(file, 16);
  Append16(file, kPcmFormat);
  Append16(file, static_cast<quint16>(pcm.channels));
  Append32(file, static_cast<quint32>(pcm.sampleRate));
  Append32(file, static_cast<quint32>(pcm.sampleRate * blockAlign));
  Append16(file, static_cast<quint16>(blockAlign));
  Append16(file, 8 * kBytesPerSample);
  file.append("data");
  Append32(file, dataBytes);
  file.append(pcm.samples);
  return file;
}

std::optional<WavPcm> ReadWav(const QByteArray& file) {
  if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE") return std::nullopt;
  std::optional<WavPcm> format;
  for (qsizetype at = 12; at + 8 <= file.size();) {
    const QByteArray id = file.mid(at, 4);
    const quint32 size = Read32(file, at + 4);
    const qsizetype body = at + 8;
    if (id == "fmt ") {
      if (size < 16 || body + 16 > file.size()) return std::nullopt;
      if (Read16(file, body) != kPcmFormat || Read16(file, body + 14) != 8 * kBytesPerSample) return std::nullopt;
      const int channels = Read16(file, body + 2);
      const auto rate = static_cast<int>(Read32(file, body + 4));
      // A rate of 2^31 or more has turned negative in the cast and is refused here too.
      if (channels < 1 || rate < 1) return std::nullopt;
      format = WavPcm{rate, channels, {}};
    } else if (id == "data") {
      // Without the format the samples cannot be split into frames, so "fmt " has to come before
      // "data".
      if (!format) return std::nullopt;
      QByteArray samples = file.mid(body, size);
      const int frame = format->channels * kBytesPerSample;
      // Keeps whole frames only: 10 bytes of stereo, at 4 bytes a frame, become 8.
      samples.truncate(samples.size() - samples.size() % frame);
      format->samples = std::move(samples);
      return format;
    }
    // Chunks start at even offsets: after a body of 5 bytes comes a pad byte that its size does
    // not count.
    at = body + size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace orvanta
