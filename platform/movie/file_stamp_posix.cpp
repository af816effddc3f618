/*
 * Builds stamps from stat() and fstat() through one conversion, so a path and an open descriptor
 * of the same unchanged file compare equal.
 */
#include <sys/stat.h>

#include <QFile>

#include "platform/movie/file_stamp.h"

namespace orvanta {

namespace {

std::int64_t nanoseconds(const timespec& time) {
  return std::int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
}

FileStamp StampFrom(const struct stat& info) {
  return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
          static_cast<std::int64_t>(info.st_size), nanoseconds(info.st_mtim), nanoseconds(info.st_ctim)};
}

}  // namespace

std::optional<FileStamp> StampOf(const QString& path) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return std::nullopt;
  return StampFrom(info);
}

std::optional<FileStamp> StampOfOpen(int descriptor) {
  struct stat info {};
  if (descriptor < 0 || ::fstat(descriptor, &info) != 0) return std::nullopt;
  return StampFrom(info);
}

bool SettledBefore(const FileStamp& stamp, std::chrono::system_clock::time_point time,
                   std::chrono::nanoseconds settle) {
  // The system clock may tick more coarsely than a nanosecond, hence the cast. The comparison is
  // strict: changed at 10 s with 2 s to settle, the file is not settled at 12 s, only after it.
  const auto changed = std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::nanoseconds(stamp.changedNs)));
  return changed + settle < time;
}

}  // namespace orvanta
