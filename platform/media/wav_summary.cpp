/*
 * Walks the chunks of a WAVE file held in memory, takes the format from "fmt " and returns at the
 * first "data" chunk, so nothing after that chunk is looked at. Chunks with other ids are stepped
 * over.
 */
#include "platform/media/wav_summary.h"

#include <QtEndian>

namespace orvanta {

std::optional<WavSummary> SummariseWav(const QByteArray& file, std::string& error) {
  if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE") {
    error = "not a RIFF WAVE file";
    return std::nullopt;
  }
  WavSummary w;
  bool haveFormat = false;
  qsizetype at = 12;
  while (at + 8 <= file.size()) {
    const QByteArray id = file.mid(at, 4);
    const quint32 size = qFromLittleEndian<quint32>(file.constData() + at + 4);
    const char* data = file.constData() + at + 8;
    // Must come before any read through `data`; the loop condition keeps the subtraction from
    // going below zero.
    if (size > quint64(file.size() - at - 8)) {
      error = "chunk '" + id.toStdString() + "' runs past the end of the file";
      return std::nullopt;
    }
    if (id == "fmt " && size >= 16) {
      w.formatTag = qFromLittleEndian<quint16>(data);
      w.channels = qFromLittleEndian<quint16>(data + 2);
      w.sampleRate = int(qFromLittleEndian<quint32>(data + 4));
      w.bitsPerSample = qFromLittleEndian<quint16>(data + 14);
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) {
        error = "data chunk before the format chunk";
        return std::nullopt;
      }
      // Other formats still succeed, with `samples` empty and seconds() therefore 0.
      if (w.formatTag == 1 && w.bitsPerSample == 16) {
        w.samples.resize(size / 2);
        for (std::size_t i = 0; i < w.samples.size(); ++i) w.samples[i] = qFromLittleEndian<qint16>(data + 2 * i);
      }
      return w;
    }
    // A 5-byte chunk moves on by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);  // chunks are padded to an even size
  }
  error = "no data chunk";
  return std::nullopt;
}

}  // namespace orvanta
