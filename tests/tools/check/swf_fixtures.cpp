/*
 * Builds compressed SWF files in memory, either by repacking a plain movie or by packing zeros
 * under a length the caller declares. In each result the signature, version and declared length
 * stay uncompressed, and only what follows the first eight bytes of the plain form is packed.
 */
#include "tests/tools/check/swf_fixtures.h"

#include <lzma.h>

#include <QtEndian>
#include <stdexcept>

namespace orvanta {
namespace {

QByteArray Header(const char* signature, quint32 declared) {
  QByteArray header(signature);
  header += '\x0a';  // version 10
  QByteArray length(4, '\0');
  qToLittleEndian<quint32>(declared, length.data());
  return header + length;
}

QByteArray Deflated(const QByteArray& bytes) {
  return qCompress(bytes).mid(4);  // qCompress prefixes the length
}

}  // namespace

// Bytes 3 to 7, the version and the uncompressed length, carry over unchanged.
QByteArray ZlibCompressed(const QByteArray& plain) {
  return "CWS" + plain.mid(3, 5) + Deflated(plain.mid(8));
}

QByteArray LzmaCompressed(const QByteArray& plain, bool endMarker) {
  lzma_options_lzma options;
  lzma_lzma_preset(&options, 6);
  options.ext_flags = endMarker ? LZMA_LZMA1EXT_ALLOW_EOPM : 0;
  lzma_filter filters[2] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
  QByteArray properties(5, '\0');
  // The property bytes come from the plain LZMA1 filter with the same options; the extended filter
  // is used for encoding because only it heeds ext_flags.
  const lzma_filter plainLzma1{LZMA_FILTER_LZMA1, &options};
  lzma_stream stream = LZMA_STREAM_INIT;
  if (lzma_properties_encode(&plainLzma1, reinterpret_cast<uint8_t*>(properties.data())) != LZMA_OK ||
      lzma_raw_encoder(&stream, filters) != LZMA_OK)
    throw std::runtime_error("liblzma cannot start");
  const QByteArray body = plain.mid(8);
  // The spare 4096 bytes leave room for data that does not shrink, as the encoder is called only
  // once.
  QByteArray data(body.size() + 4096, '\0');
  stream.next_in = reinterpret_cast<const uint8_t*>(body.constData());
  stream.avail_in = static_cast<size_t>(body.size());
  stream.next_out = reinterpret_cast<uint8_t*>(data.data());
  stream.avail_out = static_cast<size_t>(data.size());
  const lzma_ret status = lzma_code(&stream, LZMA_FINISH);
  data.truncate(data.size() - static_cast<qsizetype>(stream.avail_out));
  lzma_end(&stream);
  if (status != LZMA_STREAM_END) throw std::runtime_error("liblzma could not compress");
  QByteArray compressedLength(4, '\0');
  qToLittleEndian<quint32>(static_cast<quint32>(data.size()), compressedLength.data());
  return "ZWS" + plain.mid(3, 5) + compressedLength + properties + data;
}

QByteArray InflateBomb(quint32 declared, int inflated) {
  // A 1 × 1 twip stage (5-bit fields of width 1), 12 frames/s, 1 frame,
  // then a tag with a long header.
  QByteArray body("\x08\x00\x00\x0c\x01\x00", 6);
  QByteArray tag(6, '\0');
  // The tag code sits above the low six bits; 0x3f there says that a 32-bit length follows.
  qToLittleEndian<quint16>((2 << 6) | 0x3f, tag.data());
  qToLittleEndian<quint32>(static_cast<quint32>(inflated), tag.data() + 2);
  return Header("CWS", declared) + Deflated(body + tag + QByteArray(inflated, '\0'));
}

QByteArray CwsDeclaring(quint32 declared) {
  return Header("CWS", declared) + Deflated(QByteArray(64 * 1024, '\0'));
}

}  // namespace orvanta
