#pragma once
#include <QString>

namespace orvanta {

// What the movie scheme may serve from the program folder: the files under
// "ruffle/", "fonts/" and "movie/", nothing else.
class ServedFiles {
 public:
  explicit ServedFiles(QString programDir);

  // The canonical path of the file that a scheme path such as
  // "/movie/1/kewen/1.swf" names, or an empty string when the path has a
  // "." or ".." part, names no regular file, or leaves its folder.
  QString FileFor(const QString& schemePath) const;

 private:
  QString programDir_;
};

}  // namespace orvanta
