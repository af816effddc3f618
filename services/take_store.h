#pragma once
// The learner's recorded takes, kept per lesson page as WAV files under
// $XDG_DATA_HOME/orvanta/takes: the newest three of each page stay, so
// takes of different days can be compared.
#include <QDateTime>
#include <QString>

#include "services/lesson_tree/lesson_page.h"

namespace orvanta {

class TakeStore {
 public:
  static constexpr int kKeptPerPage = 3;

  // `dataFolder` is $XDG_DATA_HOME (see UserDataFolder()).
  explicit TakeStore(QString dataFolder);

  // Writes `wav` as the page's newest take, made at `when`, and removes the
  // page's takes beyond the newest three, with their pitch files. Returns the take's path, or an
  // empty string when it could not be written (the older takes then stay).
  QString Keep(const LessonPage& page, const QByteArray& wav, const QDateTime& when) const;

  // The page's newest take, or an empty string.
  QString Newest(const LessonPage& page) const;

  // The folder of a page's takes: "takes/<course>/<mode>-<page>", the
  // course folder's name made safe for a file name (any text the settings
  // hold, "..", slashes and control characters included, stays inside
  // "takes" and names one folder of its own).
  QString PageFolder(const LessonPage& page) const;

 private:
  QStringList TakesOldestFirst(const QString& folder) const;

  QString takesFolder_;
};

// The file of a take's pitch contours, beside it: "X.wav" gives
// "X.pitch.json".
QString PitchFileOfTake(const QString& takePath);

// `name` as one file name: letters and digits of any script, '-' and '_'
// stay; every other byte of its UTF-8 is written as %XX. Never empty, never
// "." or "..", and at most 200 bytes: a longer name is cut and ends with a
// hash of the whole, so two names stay apart.
QString SafeFileName(const QString& name);

}  // namespace orvanta
