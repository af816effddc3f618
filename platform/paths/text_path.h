#pragma once
#include <QString>

namespace orvanta {

// Qt reads file names as UTF-8 and turns bytes that are not UTF-8 into
// U+FFFD, which does not lead back to the file. Whether the canonical path
// of an existing `path` (links followed) survives as text, as every file the
// program opens below it must: false when a folder on the way, or the one a
// link leads to, has such a name.
bool CanonicalPathIsText(const QString& path);

}  // namespace orvanta
