#pragma once
// Durability of a file replaced by a rename: its data must be on the disk
// before the rename, and the folder's entry after it, or a power cut can
// leave a half file or bring back the old one.
#include <QString>

namespace orvanta::profile {

// Flushes the folder's entries to the disk; false when it could not.
bool SyncFolder(const QString& folder);

}  // namespace orvanta::profile
