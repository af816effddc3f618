#pragma once
// Profile files on disk, as the GetPrivateProfileStringA /
// WritePrivateProfileStringA pair keeps them, with the text rules of
// profile_text.h. A write replaces the file atomically and durably
// (atomic_replace.h).
#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "platform/profile/disk_sync.h"

namespace orvanta::profile {

// The value of `key` in `section` of the file at `path`, as LookupText gives
// it; the fallback when the file cannot be read.
QString ReadProfileString(const QString& path, const QString& section, const QString& key, const QString& fallback);

// Every key of `section` of the file at `path` with its value, as
// LookupSection gives them; empty when the file cannot be read.
std::vector<std::pair<QString, QString>> ReadProfileSection(const QString& path, const QString& section);

// Every key line of `section`, keys that repeat included, as
// LookupSectionLines gives them, in the whole lines among the first
// `maxBytes` of the regular file at `path`: a larger file is read no
// further. A link at `path`, a pipe or a device gives none.
std::vector<std::pair<QString, QString>> ReadProfileSectionLines(const QString& path, const QString& section,
                                                                 qint64 maxBytes);

// Sets every (key, value) in `section` with one atomic replacement of the
// file, then flushes its folder with `syncFolder`. Creates the file, section
// and keys as needed. Returns false when the file could not be written (it
// is then as it was, and no temporary file is left) or the folder could not
// be flushed (the file is then complete, but may not survive a power cut).
bool WriteProfileStrings(const QString& path, const QString& section,
                         const std::vector<std::pair<QString, QString>>& entries,
                         const std::function<bool(const QString& folder)>& syncFolder = SyncFolder);

// Whether `value`, once written into a new settings file, reads back
// unchanged: it holds no line break and no NUL, has no blanks at its ends,
// and fits in kMaxValueBytes of GB18030.
bool ValueFitsFile(const QString& value);

}  // namespace orvanta::profile
