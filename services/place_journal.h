#pragma once
// The places the learner was shown, kept on the disk as each is shown, in a
// small profile file of their own beside the settings file
// ("system.ini" -> "system.lastplace.ini"). The settings file is left alone
// while the main window runs; the journal is what lets a run that is killed
// (kill -9, a lost X connection) keep its places all the same. A clean end
// moves them into the settings file and removes the journal; the next start
// does the same with a journal a killed run left.
#include <QString>
#include <cstddef>
#include <map>
#include <utility>
#include <vector>

#include "services/lesson_tree/lesson_page.h"
#include "services/settings.h"

namespace orvanta {

class PlaceJournal {
 public:
  // A journal holds one place for each course folder shown, a few dozen
  // bytes each. Of a journal left by an earlier run no more than its first
  // kMaxReadBytes are read, and no more than kMaxCourses course folders are
  // taken from it; the rest was not written by this program and is skipped.
  static constexpr qint64 kMaxReadBytes = qint64{1} << 20;
  static constexpr std::size_t kMaxCourses = 1000;

  // The journal of the settings file at `settingsFile`, which `settings`
  // reads and writes. Reads the places a journal of an earlier run holds,
  // and removes the temporary files that journal writes of a killed run
  // left.
  PlaceJournal(const QString& settingsFile, Settings& settings);

  // Where the journal of `settingsFile` lies.
  static QString PathFor(const QString& settingsFile);

  // `page` is the place last shown of its course. Every place not yet
  // in the settings file is written at once, in one atomic and durable
  // replacement of the journal, so each write holds them all; a link in the
  // journal's place is replaced, never written through. Folders are one
  // when the settings file takes them as one key (letter case aside).
  void Keep(const LessonPage& page);

  // Writes the places (this run's, and any an earlier run's journal held)
  // into the settings file in one update, and removes the journal once the
  // settings file took them; when it could not be written, the journal
  // stays for the next start.
  void MoveIntoSettings();

 private:
  std::vector<std::pair<QString, QString>> Places() const;

  QString path_;
  Settings& settings_;
  // The places not yet in the settings file by folded folder name: those of
  // an earlier run's journal, overridden by this run's. Each is the
  // folder's spelling last shown and the place's stored text.
  std::map<QString, std::pair<QString, QString>> places_;
};

}  // namespace orvanta
