#include "button/qt/picture_file_check.h"

#include <QtEndian>

namespace orvanta {
namespace {

std::uint8_t At(const QByteArray& bytes, qsizetype i) {
  return static_cast<std::uint8_t>(bytes[i]);
}

bool IsRestartMarker(std::uint8_t marker) {
  return marker >= 0xD0 && marker <= 0xD7;
}

// Walks the JPEG's segments by their lengths and its entropy-coded data byte
// by byte (0xFF 0x00 is a stuffed byte, restart markers lie inside the data)
// until the end-of-image marker. Segments are skipped whole, so an embedded
// thumbnail's end marker does not count.
bool JpegReachesItsEnd(const QByteArray& bytes) {
  qsizetype at = 2;  // after the start-of-image marker
  while (at + 1 < bytes.size()) {
    if (At(bytes, at) != 0xFF) return false;
    const std::uint8_t marker = At(bytes, at + 1);
    if (marker == 0xD9) return true;
    if (marker == 0xFF) {  // fill byte before a marker
      ++at;
      continue;
    }
    if (marker == 0x01 || IsRestartMarker(marker)) {  // markers without a length
      at += 2;
      continue;
    }
    if (at + 3 >= bytes.size()) return false;
    at += 2 + ((At(bytes, at + 2) << 8) | At(bytes, at + 3));
    if (marker != 0xDA) continue;
    // Start of scan: the coded data run to the next marker.
    while (at + 1 < bytes.size() &&
           !(At(bytes, at) == 0xFF && At(bytes, at + 1) != 0x00 && !IsRestartMarker(At(bytes, at + 1))))
      ++at;
  }
  return false;
}

// A BMP file's header holds the size of the whole file (0 in a few old files,
// which cannot be checked).
bool BmpReachesItsEnd(const QByteArray& bytes) {
  if (bytes.size() < 6) return false;
  const quint32 declared = qFromLittleEndian<quint32>(bytes.constData() + 2);
  return declared <= bytes.size();
}

}  // namespace

bool PictureFileIsWhole(const QByteArray& format, const QByteArray& bytes) {
  if (format == "jpeg") return JpegReachesItsEnd(bytes);
  if (format == "bmp") return BmpReachesItsEnd(bytes);
  return true;
}

}  // namespace orvanta
