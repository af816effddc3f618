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
  // A playable movie that may go into a player instance that played
  // another such movie before (KeepsToItself); a file too large to look
  // through at once never does.
  bool keepsToItself = false;
  // A playable movie that stays on its last frame (SwfSummary) rather than
  // starting again, as far as its tags were walked.
  bool stopsAtLastFrame = false;
};

// Decides, without touching the page, whether a movie may be played.
class MovieCheck {
 public:
  // The largest movie whose tags Check() walks to tell whether it keeps to
  // itself, on the GUI thread when the file is not held in memory: its length
  // as its header gives it, which a compressed movie reaches by inflating.
  static constexpr qint64 kMaxBytesWalked = 16 * 1024 * 1024;

  explicit MovieCheck(const QString& programFolder);

  // A relative path counts from the program folder. Without `walkTags` the
  // movie's tags are left for the caller, who holds its bytes, to walk
  // (NoteTags below); it does not keep to itself until then.
  MovieChoice Check(const QString& nativePath, bool walkTags = true) const;

 private:
  QString programFolder_;
};

// Notes in `choice` what the tags of the movie of these bytes say: whether
// it keeps to itself and whether it stops at its last frame.
void NoteTags(const QByteArray& movie, MovieChoice& choice);

// The calm line the movie area shows instead of a movie that cannot play.
QString MovieNotice(const MovieChoice& choice);

}  // namespace orvanta
