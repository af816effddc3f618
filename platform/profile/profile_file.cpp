#include "platform/profile/profile_file.h"

#include <QFile>
#include <algorithm>

#include "platform/profile/atomic_replace.h"
#include "platform/profile/file_head.h"
#include "platform/profile/profile_text.h"

namespace orvanta::profile {
namespace {

// The file's bytes; none when it cannot be read.
QByteArray ContentOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

QString ReadProfileString(const QString& path, const QString& section, const QString& key, const QString& fallback) {
  return LookupText(ContentOf(path), section, key, fallback);
}

std::vector<std::pair<QString, QString>> ReadProfileSection(const QString& path, const QString& section) {
  return LookupSection(ContentOf(path), section);
}

std::vector<std::pair<QString, QString>> ReadProfileSectionLines(const QString& path, const QString& section,
                                                                 qint64 maxBytes) {
  FileHead head = ReadFileHead(path, maxBytes);
  // A line cut short could be a key cut short: it ends at its line break.
  if (!head.whole) head.bytes.truncate(std::max(head.bytes.lastIndexOf('\n'), head.bytes.lastIndexOf('\r')) + 1);
  return LookupSectionLines(head.bytes, section);
}

bool WriteProfileStrings(const QString& path, const QString& section,
                         const std::vector<std::pair<QString, QString>>& entries,
                         const std::function<bool(const QString& folder)>& syncFolder) {
  QByteArray content;
  if (QFile current(path); current.exists()) {
    if (!current.open(QIODevice::ReadOnly)) return false;
    content = current.readAll();
  }
  return ReplaceFile(path, UpdateText(std::move(content), section, entries), LinkAtPath::kReplaceTarget, syncFolder);
}

bool ValueFitsFile(const QString& value) {
  // Written into a new file and read back by the same text layer as a real
  // write and read.
  const QString section = QStringLiteral("s"), key = QStringLiteral("k");
  return LookupText(UpdateText(QByteArray(), section, {{key, value}}), section, key, QString()) == value;
}

}  // namespace orvanta::profile
