#pragma once
// What tells one version of a file from another without reading it.
#include <QString>
#include <chrono>
#include <cstdint>
#include <optional>

namespace orvanta {

// A file's identity (device and inode) and its change marks (size, the time
// of its last write and of its last change of any kind, to the nanosecond).
// A file rewritten in place, replaced through a rename, or given its old
// write time back differs in at least one of them, as long as the change
// does not fall within the file system's time granularity of the change
// before: see SettledBefore().
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t writtenNs = 0;  // since the epoch
  std::int64_t changedNs = 0;  // since the epoch; any change, set by the system alone

  bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at `path`, links followed; nothing when it cannot be
// looked at.
std::optional<FileStamp> StampOf(const QString& path);
// The stamp of the open file `descriptor`.
std::optional<FileStamp> StampOfOpen(int descriptor);

// Whether the file's last change lies more than `settle` before `time`. Only
// then does every change after `time` give the file another stamp: a second
// change within the clock tick (or the file system's time granularity) of
// the first can leave every mark as it was.
bool SettledBefore(const FileStamp& stamp, std::chrono::system_clock::time_point time, std::chrono::nanoseconds settle);

}  // namespace orvanta
