#include "platform/profile/profile_text.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include "platform/profile/gb18030.h"
#include "platform/profile/profile_format.h"

namespace orvanta::profile {
namespace {

constexpr QByteArrayView kUtf8Mark("\xEF\xBB\xBF");
constexpr QByteArrayView kUtf16LeMark("\xFF\xFE");

QByteArrayView MarkOf(Encoding encoding) {
  switch (encoding) {
    case Encoding::kUtf8:
      return kUtf8Mark;
    case Encoding::kUtf16Le:
      return kUtf16LeMark;
    case Encoding::kGb18030:
      break;
  }
  return {};
}

QByteArray ToGb18030(const QString& text) {
  QStringEncoder encoder("GB18030");
  return encoder.encode(text);
}

// Stateless: an incomplete sequence at the end becomes a replacement
// character instead of vanishing.
QString DecodeGb18030(QByteArrayView bytes) {
  QStringDecoder decoder("GB18030", QStringConverter::Flag::Stateless);
  return decoder.decode(bytes);
}

// GB18030 with the one character of code page 936 that it spells otherwise:
// the euro sign, a lone byte 0x80 there and undefined in GB18030, so files
// written in GBK read the same.
QString FromGb18030(QByteArrayView bytes) {
  QString text;
  qsizetype from = 0;
  for (qsizetype at = 0, width = 0; at < bytes.size(); at += width) {
    width = Gb18030CharWidth(bytes, at);
    if (width != 1 || bytes[at] != '\x80') continue;
    text += DecodeGb18030(bytes.sliced(from, at - from)) + QChar(0x20AC);
    from = at + 1;
  }
  return text + DecodeGb18030(bytes.sliced(from));
}

// The format works on GB18030 bytes as they are, and on UTF-8 for both
// Unicode encodings.
ByteForm FormOf(Encoding encoding) {
  return encoding == Encoding::kGb18030 ? ByteForm::kGb18030 : ByteForm::kUtf8;
}

QByteArray Encoded(const QString& text, Encoding encoding) {
  return encoding == Encoding::kGb18030 ? ToGb18030(text) : text.toUtf8();
}

QString Decoded(QByteArrayView bytes, Encoding encoding) {
  return encoding == Encoding::kGb18030 ? FromGb18030(bytes) : QString::fromUtf8(bytes);
}

// The bytes the format works on: the file after its mark, UTF-16 turned into UTF-8.
QByteArray FormatBytes(QByteArray file, Encoding encoding) {
  const QByteArrayView body = QByteArrayView(file).sliced(MarkOf(encoding).size());
  if (encoding == Encoding::kUtf16Le) {
    QStringDecoder decoder(QStringConverter::Utf16LE, QStringConverter::Flag::Stateless);
    return QString(decoder.decode(body)).toUtf8();
  }
  return encoding == Encoding::kGb18030 ? file : body.toByteArray();
}

QByteArray FileBytes(const QByteArray& formatBytes, Encoding encoding) {
  if (encoding == Encoding::kUtf16Le) {
    QStringEncoder encoder(QStringConverter::Utf16LE);
    return kUtf16LeMark.toByteArray() + encoder.encode(QString::fromUtf8(formatBytes));
  }
  return MarkOf(encoding).toByteArray() + formatBytes;
}

// What the platform's ANSI call delivers of `text`: up to the first NUL, at
// most kMaxValueBytes bytes of GB18030.
QString AsDelivered(QString text) {
  if (const qsizetype nul = text.indexOf(QChar(0)); nul >= 0) text.truncate(nul);
  const QByteArray bytes = ToGb18030(text);
  if (bytes.size() <= kMaxValueBytes) return text;
  return DecodeGb18030(CutGb18030(bytes, kMaxValueBytes));
}

// A default as the platform's call takes it: a string that ends at its first
// NUL, without its trailing spaces (tabs stay), but never without its first
// character, so a default of blanks only gives one blank.
QString DefaultAsTaken(QString text) {
  if (const qsizetype nul = text.indexOf(QChar(0)); nul >= 0) text.truncate(nul);
  while (text.size() > 1 && text.endsWith(u' ')) text.chop(1);
  return text;
}

// Keys and values as a read delivers them.
std::vector<std::pair<QString, QString>> DecodedEntries(const std::vector<Entry>& entries, Encoding encoding) {
  std::vector<std::pair<QString, QString>> decoded;
  decoded.reserve(entries.size());
  for (const auto& [key, value] : entries)
    decoded.emplace_back(Decoded(key, encoding), AsDelivered(Decoded(value, encoding)));
  return decoded;
}

}  // namespace

Encoding EncodingOf(QByteArrayView file) {
  if (file.startsWith(kUtf8Mark)) return Encoding::kUtf8;
  if (file.startsWith(kUtf16LeMark)) return Encoding::kUtf16Le;
  return Encoding::kGb18030;
}

QString LookupText(QByteArrayView file, const QString& section, const QString& key, const QString& fallback) {
  const Encoding encoding = EncodingOf(file);
  const QByteArray bytes = FormatBytes(file.toByteArray(), encoding);
  const auto value = LookupValue(bytes, Encoded(section, encoding), Encoded(key, encoding), FormOf(encoding));
  return AsDelivered(value ? Decoded(*value, encoding) : DefaultAsTaken(fallback));
}

std::vector<std::pair<QString, QString>> LookupSection(QByteArrayView file, const QString& section) {
  const Encoding encoding = EncodingOf(file);
  return DecodedEntries(
      LookupEntries(FormatBytes(file.toByteArray(), encoding), Encoded(section, encoding), FormOf(encoding)), encoding);
}

std::vector<std::pair<QString, QString>> LookupSectionLines(QByteArrayView file, const QString& section) {
  const Encoding encoding = EncodingOf(file);
  return DecodedEntries(
      LookupKeyLines(FormatBytes(file.toByteArray(), encoding), Encoded(section, encoding), FormOf(encoding)),
      encoding);
}

QByteArray UpdateText(QByteArray file, const QString& section,
                      const std::vector<std::pair<QString, QString>>& entries) {
  const Encoding encoding = EncodingOf(file);
  std::vector<Entry> encoded;
  encoded.reserve(entries.size());
  for (const auto& [key, value] : entries) encoded.emplace_back(Encoded(key, encoding), Encoded(value, encoding));
  QByteArray updated =
      UpdateValues(FormatBytes(std::move(file), encoding), Encoded(section, encoding), encoded, FormOf(encoding));
  return FileBytes(updated, encoding);
}

}  // namespace orvanta::profile
