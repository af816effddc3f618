#pragma once
#include <QString>

namespace orvanta {

// What the movie scheme may serve: the files under "ruffle/" and "fonts/" of
// the player's folder and under "movie/" of the lesson tree, nothing else.
class ServedFiles {
 public:
  // A program folder that holds its own lessons.
  explicit ServedFiles(QString programFolder);
  ServedFiles(QString playerFolder, QString lessonsFolder);

  // The canonical path of the file that a scheme path such as
  // "/movie/1/kewen/1.swf" names, or an empty string when the path has a
  // "." or ".." part, names no regular file, or leaves its folder.
  QString FileFor(const QString& schemePath) const;

 private:
  QString playerFolder_;
  QString lessonsFolder_;
};

}  // namespace orvanta
