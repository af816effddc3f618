/*
 * Opens the folder read-only to get a descriptor for fsync, and reports failure of either step as
 * false.
 */
#include <fcntl.h>
#include <unistd.h>

#include <QFile>

#include "platform/profile/disk_sync.h"

namespace orvanta::profile {

bool SyncFolder(const QString& folder) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

}  // namespace orvanta::profile
