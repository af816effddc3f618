#pragma once
// SWF movies made by the tests from the demo's plain ones: compressed as
// authoring tools write them, and hostile ones.
#include <QByteArray>

namespace orvanta {

// A zlib-compressed copy of a plain SWF file ("CWS").
QByteArray ZlibCompressed(const QByteArray& plain);

// An LZMA-compressed copy ("ZWS"): the header, the compressed length, the
// 5 bytes of LZMA properties, then the raw LZMA data, which may or may not
// close with an end marker.
QByteArray LzmaCompressed(const QByteArray& plain, bool endMarker);

// A small CWS file that declares `declared` bytes and whose only tag claims
// `inflated` bytes of zeros, which it holds: it inflates that far when the
// reader does not stop at the declared length.
QByteArray InflateBomb(quint32 declared, int inflated);

// A CWS file of a hundred bytes that declares `declared` bytes.
QByteArray CwsDeclaring(quint32 declared);

}  // namespace orvanta
