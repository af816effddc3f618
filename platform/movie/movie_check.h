#pragma once
#include <QString>

namespace orvanta {

// What the movie view makes of a path handed to it.
struct MovieChoice {
  enum class Kind {
    Playable,    // a SWF file inside the program's movie tree
    Missing,     // inside the movie tree, but no such file
    Refused,     // outside the movie tree (also through a link)
    Unplayable,  // a file that cannot be read or is no SWF movie
  };
  Kind kind = Kind::Missing;
  // Scheme path of a playable movie, "/movie/1/kewen/1.swf".
  QString schemePath;
  // The file as the program names it, relative to the program folder:
  // "\movie\1\kewen\1.swf"; a path outside the program folder in full.
  QString shownName;
};

// Decides, without touching the page, whether a movie may be played.
class MovieCheck {
 public:
  explicit MovieCheck(const QString& programFolder);

  // A relative path counts from the program folder.
  MovieChoice Check(const QString& nativePath) const;

 private:
  QString programFolder_;
};

// The calm line the movie area shows instead of a movie that cannot play.
QString MovieNotice(const MovieChoice& choice);

}  // namespace orvanta
