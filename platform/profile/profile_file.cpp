#include "platform/profile/profile_file.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include "platform/profile/profile_format.h"

namespace orvanta::profile {
namespace {

QByteArray ToGbk(const QString& text) {
  QStringEncoder encoder("GBK");
  return encoder.encode(text);
}

QString FromGbk(QByteArrayView bytes) {
  QStringDecoder decoder("GBK");
  return decoder.decode(bytes);
}

// Cuts a GBK value to `limit` bytes without leaving half a double-byte
// character at the end.
QByteArrayView CutGbk(QByteArrayView bytes, qsizetype limit) {
  if (bytes.size() <= limit) return bytes;
  qsizetype end = 0;
  while (end < limit) {
    const bool lead = static_cast<unsigned char>(bytes[end]) >= 0x81 && static_cast<unsigned char>(bytes[end]) <= 0xFE;
    const qsizetype width = lead ? 2 : 1;
    if (end + width > limit) break;
    end += width;
  }
  return bytes.first(end);
}

}  // namespace

QString ReadProfileString(const QString& path, const QString& section, const QString& key, const QString& fallback) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return fallback;
  const QByteArray content = file.readAll();
  auto value = LookupValue(content, ToGbk(section), ToGbk(key));
  if (!value) return fallback;
  QByteArrayView bytes = *value;
  if (qsizetype nul = bytes.indexOf('\0'); nul >= 0) bytes = bytes.first(nul);
  return FromGbk(CutGbk(bytes, kMaxValueBytes));
}

bool WriteProfileStrings(const QString& path, const QString& section,
                         const std::vector<std::pair<QString, QString>>& entries) {
  QByteArray content;
  if (QFile current(path); current.exists()) {
    if (!current.open(QIODevice::ReadOnly)) return false;
    content = current.readAll();
  }
  std::vector<Entry> encoded;
  encoded.reserve(entries.size());
  for (const auto& [key, value] : entries) encoded.emplace_back(ToGbk(key), ToGbk(value));

  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly)) return false;
  const QByteArray updated = UpdateValues(std::move(content), ToGbk(section), encoded);
  if (out.write(updated) != updated.size()) {
    out.cancelWriting();
    return false;
  }
  return out.commit();
}

bool ValueFitsFile(const QString& value) {
  const QByteArray bytes = ToGbk(value);
  return bytes.size() <= kMaxValueBytes && FromGbk(bytes) == value && !value.contains(QLatin1Char('\n')) &&
         !value.contains(QLatin1Char('\r')) && !value.contains(QChar(0));
}

}  // namespace orvanta::profile
