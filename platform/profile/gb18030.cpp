/*
 * Finds character boundaries by stepping forward from a known one, because a byte such as 0x41 may
 * be a letter or the second half of a character.
 */
#include "platform/profile/gb18030.h"

namespace orvanta::profile {
namespace {

bool IsLead(unsigned char byte) {
  return byte >= 0x81 && byte <= 0xFE;
}

bool IsDigit(unsigned char byte) {
  return byte >= 0x30 && byte <= 0x39;
}

bool IsTrail(unsigned char byte) {
  return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFE);
}

}  // namespace

qsizetype Gb18030CharWidth(QByteArrayView bytes, qsizetype at) {
  // Past the end reads as 0, which no sequence continues with.
  const auto byte = [&](qsizetype i) { return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0; };
  if (!IsLead(byte(at))) return 1;
  if (IsTrail(byte(at + 1))) return 2;
  // Digits lie outside the trail range, so the second byte alone decides between two and four.
  if (IsDigit(byte(at + 1)) && IsLead(byte(at + 2)) && IsDigit(byte(at + 3))) return 4;
  return 1;
}

QByteArrayView CutGb18030(QByteArrayView bytes, qsizetype limit) {
  if (bytes.size() <= limit) return bytes;
  qsizetype end = 0;
  for (qsizetype width = 0; end < limit; end += width) {
    width = Gb18030CharWidth(bytes, end);
    // With a limit of 3 and two two-byte characters, end stops at 2, as 2 + 2 exceeds 3.
    if (end + width > limit) break;
  }
  return bytes.first(end);
}

}  // namespace orvanta::profile
