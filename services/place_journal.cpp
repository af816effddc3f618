#include "services/place_journal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/profile/atomic_replace.h"
#include "platform/profile/profile_file.h"
#include "platform/profile/profile_names.h"
#include "platform/profile/profile_text.h"
#include "services/lesson_tree/lesson_settings.h"

namespace orvanta {

PlaceJournal::PlaceJournal(const QString& settingsFile, Settings& settings)
    : path_(PathFor(settingsFile)), settings_(settings) {
  profile::RemoveStaleTemporaryFiles(path_, profile::LinkAtPath::kReplaceLink);
  // One pass, the last place of each folder winning, as the journal's
  // writes would have left it.
  const QString section = QLatin1String(kLastPlaceSection);
  for (const auto& entry : profile::ReadProfileSectionLines(path_, section, kMaxReadBytes)) {
    const QString folded = profile::FoldedName(entry.first);
    if (places_.size() < kMaxCourses || places_.contains(folded)) places_[folded] = entry;
  }
}

QString PlaceJournal::PathFor(const QString& settingsFile) {
  // "system.ini" keeps its journal in "system.lastplace.ini" beside it.
  const QFileInfo settings(settingsFile);
  return settings.dir().filePath(settings.completeBaseName() + QStringLiteral(".lastplace.ini"));
}

void PlaceJournal::Keep(const LessonPage& page) {
  places_[profile::FoldedName(page.courseFolder)] = {page.courseFolder, PlaceText(page)};
  // A new file each time: what a killed run's journal held beyond the
  // places read is not carried on.
  profile::ReplaceFile(path_, profile::UpdateText(QByteArray(), QLatin1String(kLastPlaceSection), Places()),
                       profile::LinkAtPath::kReplaceLink);
}

std::vector<std::pair<QString, QString>> PlaceJournal::Places() const {
  std::vector<std::pair<QString, QString>> entries;
  entries.reserve(places_.size());
  for (const auto& [folded, entry] : places_) entries.push_back(entry);
  return entries;
}

void PlaceJournal::MoveIntoSettings() {
  if (!places_.empty() && !settings_.WriteSettings(QLatin1String(kLastPlaceSection), Places())) return;
  places_.clear();
  QFile::remove(path_);
}

}  // namespace orvanta
