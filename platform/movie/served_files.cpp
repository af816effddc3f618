/*
 * Picks the base folder from the first part of a scheme path, then has CanonicalFileInside resolve
 * the file within that served folder.
 */
#include "platform/movie/served_files.h"

#include <QStringList>

#include "platform/movie/confined_path.h"

namespace orvanta {

namespace {
const QStringList kServedFolders = {"ruffle", "fonts", "movie"};
}

ServedFiles::ServedFiles(QString programFolder) : ServedFiles(programFolder, programFolder) {}

ServedFiles::ServedFiles(QString playerFolder, QString lessonsFolder)
    : playerFolder_(std::move(playerFolder)), lessonsFolder_(std::move(lessonsFolder)) {}

QString ServedFiles::FileFor(const QString& schemePath) const {
  const QStringList parts = schemePath.split('/', Qt::SkipEmptyParts);
  // At least two parts are needed: "/movie" alone gives an empty string, while
  // "/movie/1/kewen/1.swf" splits into four and goes on.
  if (parts.size() < 2 || !kServedFolders.contains(parts.first())) return {};
  for (const QString& part : parts) {
    if (part == "." || part == "..") return {};
  }
  const QString& base = parts.first() == "movie" ? lessonsFolder_ : playerFolder_;
  return CanonicalFileInside(base + '/' + parts.first(), base + '/' + parts.join('/'));
}

}  // namespace orvanta
