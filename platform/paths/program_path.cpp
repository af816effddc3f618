/*
 * Turns backslashes into slashes and appends the result to the folder, adding no separator.
 */
#include "platform/paths/program_path.h"

namespace orvanta {

QString NativePath(const QString& programFolder, const QString& relativeBackslashPath) {
  QString relative = relativeBackslashPath;
  relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return programFolder + relative;
}

}  // namespace orvanta
