#pragma once
#include <QString>

namespace orvanta {

// The canonical path of the regular file `path` when it lies inside the
// folder `root` once every link is followed; otherwise an empty string.
// A link inside the folder that points out of it does not count as inside.
QString CanonicalFileInside(const QString& root, const QString& path);

}  // namespace orvanta
