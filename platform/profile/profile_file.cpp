#include "platform/profile/profile_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

#include "platform/profile/profile_text.h"

namespace orvanta::profile {
namespace {

// Taken as the program starts, before main(): a file last changed earlier
// belongs to no write of this run.
const QDateTime kProcessStart = QDateTime::currentDateTimeUtc();

// QSaveFile's temporary name: the file's own name, a dot and six random
// letters or digits.
bool IsTemporaryNameOf(const QString& candidate, const QString& fileName) {
  constexpr qsizetype kRandomPart = 6;
  if (candidate.size() != fileName.size() + 1 + kRandomPart || !candidate.startsWith(fileName + u'.')) return false;
  const QStringView random = QStringView(candidate).last(kRandomPart);
  return std::all_of(random.begin(), random.end(), [](QChar c) { return c.unicode() < 0x80 && c.isLetterOrNumber(); });
}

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

bool WriteProfileStrings(const QString& path, const QString& section,
                         const std::vector<std::pair<QString, QString>>& entries,
                         const std::function<bool(const QString& folder)>& syncFolder) {
  QByteArray content;
  if (QFile current(path); current.exists()) {
    if (!current.open(QIODevice::ReadOnly)) return false;
    content = current.readAll();
  }
  // Unbuffered, so a short write (a full disk) is seen here: QSaveFile's own
  // buffer would commit the part that fitted. The data goes to the disk
  // before the rename; on any failure QSaveFile removes the new file.
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
  const QByteArray updated = UpdateText(std::move(content), section, entries);
  if (out.write(updated) != updated.size() || !SyncFileData(out)) {
    out.cancelWriting();
    return false;
  }
  if (!out.commit()) return false;
  return syncFolder(QFileInfo(path).absolutePath());
}

void RemoveStaleTemporaryFiles(const QString& path) {
  const QFileInfo file(path);
  QDir folder = file.absoluteDir();
  const QString name = file.fileName();
  const auto candidates =
      folder.entryInfoList({name + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
  for (const QFileInfo& candidate : candidates) {
    if (IsTemporaryNameOf(candidate.fileName(), name) && candidate.lastModified() < kProcessStart)
      folder.remove(candidate.fileName());
  }
}

bool ValueFitsFile(const QString& value) {
  // Written into a new file and read back by the same text layer as a real
  // write and read.
  const QString section = QStringLiteral("s"), key = QStringLiteral("k");
  return LookupText(UpdateText(QByteArray(), section, {{key, value}}), section, key, QString()) == value;
}

}  // namespace orvanta::profile
