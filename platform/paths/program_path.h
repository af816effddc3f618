#pragma once
#include <QString>

namespace orvanta {

// Every file of the program is named by the program folder followed by a
// relative path that starts with a backslash ("\movie\head.swf"). Code that
// builds such paths keeps the backslashes; this is the one place where they
// become a native path. Nothing is cleaned up: an empty part between two
// separators stays a doubled separator, which the file system accepts.
QString NativePath(const QString& programFolder, const QString& relativeBackslashPath);

}  // namespace orvanta
