#include "platform/movie/served_files.h"

#include <QStringList>

#include "platform/movie/confined_path.h"

namespace orvanta {

namespace {
const QStringList kServedFolders = {"ruffle", "fonts", "movie"};
}

ServedFiles::ServedFiles(QString programDir) : programDir_(std::move(programDir)) {}

QString ServedFiles::FileFor(const QString& schemePath) const {
  const QStringList parts = schemePath.split('/', Qt::SkipEmptyParts);
  if (parts.size() < 2 || !kServedFolders.contains(parts.first())) return {};
  for (const QString& part : parts) {
    if (part == "." || part == "..") return {};
  }
  const QString root = programDir_ + '/' + parts.first();
  return canonicalFileInside(root, programDir_ + '/' + parts.join('/'));
}

}  // namespace orvanta
