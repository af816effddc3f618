#pragma once
// Character boundaries in GB18030 bytes, the system code page of the settings
// file. A lead byte 0x81-0xFE starts a two-byte character (second byte
// 0x40-0x7E or 0x80-0xFE) or a four-byte one (lead, digit, lead, digit);
// so the second byte of a character can look like an ASCII letter or "]".
#include <QByteArrayView>

namespace orvanta::profile {

// Length in bytes of the character that starts at `at` (at < bytes.size()):
// 1, 2 or 4. A byte that starts no valid sequence stands alone.
qsizetype Gb18030CharWidth(QByteArrayView bytes, qsizetype at);

// The longest start of `bytes` of at most `limit` bytes that ends on a
// character boundary.
QByteArrayView CutGb18030(QByteArrayView bytes, qsizetype limit);

}  // namespace orvanta::profile
