/*
 * Compares canonical paths, so links and ".." are resolved on both sides first; a missing root or
 * file has an empty canonical path and gives an empty answer.
 */
#include "platform/movie/confined_path.h"

#include <QFileInfo>

namespace orvanta {

QString CanonicalFileInside(const QString& root, const QString& path) {
  if (root.contains(QChar(0)) || path.contains(QChar(0))) return {};
  const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
  const QFileInfo file(path);
  const QString canonicalFile = file.canonicalFilePath();
  if (canonicalRoot.isEmpty() || canonicalFile.isEmpty() || !file.isFile()) return {};
  // Without the slash, `/a/movie2/x` would pass as inside `/a/movie`.
  const QString prefix = canonicalRoot.endsWith('/') ? canonicalRoot : canonicalRoot + '/';
  return canonicalFile.startsWith(prefix) ? canonicalFile : QString();
}

}  // namespace orvanta
