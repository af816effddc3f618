#include "services/place_journal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/profile/profile_file.h"
#include "platform/profile/profile_names.h"
#include "services/lesson_tree/lesson_settings.h"

namespace orvanta {

PlaceJournal::PlaceJournal(const QString& settingsFile, Settings& settings)
    : path_(PathFor(settingsFile)), journal_(path_), settings_(settings) {}

QString PlaceJournal::PathFor(const QString& settingsFile) {
  // "system.ini" keeps its journal in "system.lastplace.ini" beside it.
  const QFileInfo settings(settingsFile);
  return settings.dir().filePath(settings.completeBaseName() + QStringLiteral(".lastplace.ini"));
}

void PlaceJournal::Keep(const QString& folder, const PagePlace& place) {
  places_[profile::FoldedName(folder)] = {folder, PlaceText(place)};
  std::vector<std::pair<QString, QString>> entries;
  for (const auto& [folded, entry] : places_) entries.push_back(entry);
  journal_.WriteSettings(QLatin1String(kLastPlaceSection), entries);
}

// The journal's places, overridden by this run's own where the two disagree
// (a write of the journal may have failed).
std::vector<std::pair<QString, QString>> PlaceJournal::AllPlaces() const {
  std::map<QString, std::pair<QString, QString>> all;
  for (const auto& entry : profile::ReadProfileSection(path_, QLatin1String(kLastPlaceSection)))
    all.try_emplace(profile::FoldedName(entry.first), entry);
  for (const auto& [folded, entry] : places_) all[folded] = entry;
  std::vector<std::pair<QString, QString>> entries;
  for (const auto& [folded, entry] : all) entries.push_back(entry);
  return entries;
}

void PlaceJournal::MoveIntoSettings() {
  const std::vector<std::pair<QString, QString>> places = AllPlaces();
  if (places.empty() || settings_.WriteSettings(QLatin1String(kLastPlaceSection), places)) QFile::remove(path_);
}

}  // namespace orvanta
