#pragma once
// The beginning of a file that may be far larger than anyone should read
// whole, or may not be a file at all.
#include <QByteArray>
#include <QString>

namespace orvanta::profile {

struct FileHead {
  QByteArray bytes;
  bool whole = true;  // the file holds no more than `bytes`
};

// The first `maxBytes` of the regular file at `path`. A link there is not
// followed and a pipe or device is not waited on: either gives nothing, as
// does a file that cannot be read.
FileHead ReadFileHead(const QString& path, qint64 maxBytes);

}  // namespace orvanta::profile
