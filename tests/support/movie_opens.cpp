/*
 * Puts an inotify watch on each folder found at construction and later turns the queued open
 * events into paths under the movie folder. An event names its folder only by watch descriptor, so
 * the map filled with the watches gives the folder back.
 */
#include "tests/support/movie_opens.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace orvanta::e2e {

// Non-blocking, so that Take() can drain the queue and return instead of waiting for the next
// open.
MovieOpenLog::MovieOpenLog(const QString& movieFolder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
  if (fd_ < 0) return;
  QStringList folders{movieFolder};
  QDirIterator below(movieFolder, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (below.hasNext()) folders.append(below.next());
  for (const QString& folder : folders) {
    const int watch = inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_OPEN);
    // One failed watch gives up the whole log: watching() then tells false rather than letting
    // opens in one folder go unseen.
    if (watch < 0) {
      close(fd_);
      fd_ = -1;
      return;
    }
    const QString relative = QDir(movieFolder).relativeFilePath(folder);
    folders_.insert(watch, relative == "." ? QString() : relative + '/');
  }
}

MovieOpenLog::~MovieOpenLog() {
  if (fd_ >= 0) close(fd_);
}

QStringList MovieOpenLog::Take() {
  QStringList opened;
  alignas(inotify_event) char buffer[64 * 1024];
  for (;;) {
    const ssize_t length = read(fd_, buffer, sizeof buffer);
    if (length <= 0) return opened;  // nothing more pending
    for (ssize_t at = 0; at < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      // Events for a watched folder itself carry no name, and opens of subfolders are flagged as
      // directories.
      if (event->len > 0 && !(event->mask & IN_ISDIR))
        opened.append(folders_.value(event->wd) + QFile::decodeName(event->name));
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
}

}  // namespace orvanta::e2e
