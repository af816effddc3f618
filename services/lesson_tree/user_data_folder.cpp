/*
 * Picks the folder anew on each call; an unset variable reads as empty, hence not absolute.
 */
#include "services/lesson_tree/user_data_folder.h"

#include <QDir>

namespace orvanta {

QString UserDataFolder() {
  const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
  return QDir::isAbsolutePath(dataHome) ? dataHome : QDir::homePath() + QStringLiteral("/.local/share");
}

}  // namespace orvanta
