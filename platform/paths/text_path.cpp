/*
 * Resolves the links, then tests whether the resulting text still finds the file.
 */
#include "platform/paths/text_path.h"

#include <QFileInfo>

namespace orvanta {

bool CanonicalPathIsText(const QString& path) {
  const QString canonical = QFileInfo(path).canonicalFilePath();
  return !canonical.isEmpty() && QFileInfo::exists(canonical);
}

}  // namespace orvanta
