#pragma once
// Replacing a file so that it is always the old one or the new one, whole:
// the new content goes into a temporary file beside it, is flushed to the
// disk and renamed over it, and then the folder is flushed.
//
// The temporary file is hidden and named as no person would name a file:
// ".<name>.orvanta-tmp-<pid>-<8 random letters or digits>", <pid> being the
// writing process, which also holds a lock (flock) on it until the rename.
// A writer killed before the rename leaves it behind.
#include <QByteArray>
#include <QString>
#include <functional>

#include "platform/profile/disk_sync.h"

namespace orvanta::profile {

// What a replacement does with a symbolic link at its path.
enum class LinkAtPath {
  kReplaceTarget,  // the file the link leads to is replaced: the link stays
  kReplaceLink,    // the link itself is replaced: the file it leads to is never written
};

// Replaces the file at `path` with `bytes`, keeping the permissions of the
// regular file it replaces, then flushes its folder with `syncFolder`.
// `link` says which file a symbolic link at `path` makes that. False when
// the file could not be written (it is then as it was, and no temporary
// file is left) or the folder could not be flushed (the file is then
// complete, but may not survive a power cut).
bool ReplaceFile(const QString& path, const QByteArray& bytes, LinkAtPath link = LinkAtPath::kReplaceTarget,
                 const std::function<bool(const QString& folder)>& syncFolder = SyncFolder);

// Removes the temporary files that replacements of `path` (with `link`) left
// behind: plain files of exactly the naming above whose writer has ended,
// that is no process with their pid runs and no one holds their lock (a
// writer on another machine or in a sandbox sharing the folder holds it).
// Other files, such as "system.ini.bak", are never touched.
void RemoveStaleTemporaryFiles(const QString& path, LinkAtPath link = LinkAtPath::kReplaceTarget);

}  // namespace orvanta::profile
