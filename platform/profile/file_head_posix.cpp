/*
 * Opens the path without following a final link or blocking, checks the type on the open
 * descriptor, then reads up to the limit.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>

#include "platform/profile/file_head.h"

namespace orvanta::profile {

FileHead ReadFileHead(const QString& path, qint64 maxBytes) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  FileHead head;
  struct stat file {};
  if (::fstat(fd, &file) == 0 && S_ISREG(file.st_mode)) {
    head.bytes.resize(qsizetype(std::min<qint64>(maxBytes, file.st_size)));
    qsizetype done = 0;
    while (done < head.bytes.size()) {
      const ssize_t got = ::read(fd, head.bytes.data() + done, size_t(head.bytes.size() - done));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      done += got;
    }
    head.bytes.truncate(done);
    // For a 250-byte file and a maxBytes of 100, done is 100 and whole is false; a read that stops
    // early also leaves it false.
    head.whole = file.st_size <= done;
  }
  ::close(fd);
  return head;
}

}  // namespace orvanta::profile
