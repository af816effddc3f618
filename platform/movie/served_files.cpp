#include "platform/movie/served_files.h"

#include <QStringList>

#include "platform/movie/confined_path.h"

namespace orvanta {

namespace {
const QStringList kServedFolders = {"ruffle", "fonts", "movie"};
}

ServedFiles::ServedFiles(QString programDir) : ServedFiles(programDir, programDir) {}

ServedFiles::ServedFiles(QString playerDir, QString lessonsDir)
    : playerDir_(std::move(playerDir)), lessonsDir_(std::move(lessonsDir)) {}

QString ServedFiles::FileFor(const QString& schemePath) const {
  const QStringList parts = schemePath.split('/', Qt::SkipEmptyParts);
  if (parts.size() < 2 || !kServedFolders.contains(parts.first())) return {};
  for (const QString& part : parts) {
    if (part == "." || part == "..") return {};
  }
  const QString& base = parts.first() == "movie" ? lessonsDir_ : playerDir_;
  return canonicalFileInside(base + '/' + parts.first(), base + '/' + parts.join('/'));
}

}  // namespace orvanta
