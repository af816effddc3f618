#pragma once
// The places the learner was shown, kept on the disk as each is shown, in a
// small profile file of their own beside the settings file
// ("system.ini" -> "system.lastplace.ini"). The settings file is left alone
// while the main window runs; the journal is what lets a run that is killed
// (kill -9, a lost X connection) keep its places all the same. A clean end
// moves them into the settings file and removes the journal; the next start
// does the same with a journal a killed run left.
#include <QString>
#include <map>
#include <utility>
#include <vector>

#include "services/lesson_tree/page_place.h"
#include "services/settings_store.h"

namespace orvanta {

class PlaceJournal {
 public:
  // The journal of the settings file at `settingsFile`, which `settings`
  // reads and writes. The journal is a store of its own, so opening it
  // removes the temporary files that journal writes of a killed run left.
  PlaceJournal(const QString& settingsFile, Settings& settings);

  // Where the journal of `settingsFile` lies.
  static QString PathFor(const QString& settingsFile);

  // `place` is the place last shown of course `folder`.
  // Every place of this run is written at once, in one atomic and durable
  // update of the journal, so each write holds them all. Folders are one
  // when the settings file takes them as one key (letter case aside).
  void Keep(const QString& folder, const PagePlace& place);

  // Writes the places of the journal (this run's, and any a killed run left)
  // into the settings file in one update, and removes the journal once the
  // settings file took them; when it could not be written, the journal
  // stays for the next start.
  void MoveIntoSettings();

 private:
  std::vector<std::pair<QString, QString>> AllPlaces() const;

  QString path_;
  SettingsStore journal_;  // the journal's own file
  Settings& settings_;
  // This run's places by folded folder name: the spelling last shown, and
  // the place's stored text.
  std::map<QString, std::pair<QString, QString>> places_;
};

}  // namespace orvanta
