/*
 * Turns lesson modes and pages into the names they are stored under, and back. Both directions of
 * the mode names use one table, so they cannot drift apart. A card id is read back only if it is
 * spelled just as CardId writes it, so one page never has two ids.
 */
#include "services/lesson_tree/lesson_page.h"

#include <QStringList>
#include <algorithm>
#include <utility>

namespace orvanta {
namespace {

bool CanBeCourseFolder(const QString& folder) {
  if (folder.isEmpty() || folder == u"." || folder == u".." || !folder.isValidUtf16()) return false;
  return std::none_of(folder.begin(), folder.end(),
                      [](QChar c) { return c == u'/' || c == u'\\' || c.category() == QChar::Other_Control; });
}

// Holds the names' addresses, so no string is read before the first lookup.
const std::pair<LessonMode, const QString*> kModeNames[] = {{LessonMode::FullText, &kFullTextName},
                                                            {LessonMode::LessonText, &kLessonTextName},
                                                            {LessonMode::Words, &kWordsName}};

}  // namespace

QString ModeName(LessonMode mode) {
  for (const auto& [named, name] : kModeNames)
    if (named == mode) return *name;
  return {};
}

std::optional<LessonMode> ModeNamed(const QString& name) {
  for (const auto& [mode, modeName] : kModeNames)
    if (*modeName == name) return mode;
  return std::nullopt;
}

QString LessonPage::CardId() const {
  return courseFolder + u'/' + ModeName(mode) + u'/' + QString::number(page);
}

std::optional<LessonPage> LessonPage::FromCardId(const QString& cardId) {
  const QStringList parts = cardId.split(u'/');
  // Three parts mean exactly two slashes: "3/kewen/2/" splits into four and is refused.
  if (parts.size() != 3 || !CanBeCourseFolder(parts[0])) return std::nullopt;
  const std::optional<LessonMode> mode = ModeNamed(parts[1]);
  if (!mode || *mode == LessonMode::FullText) return std::nullopt;
  // Digits only: toInt() alone would take " 2" and "+2", names of no page.
  bool number = false;
  const int page = parts[2].toInt(&number);
  // Writing the number again and comparing also refuses leading zeros: "02" reads as 2, which is
  // written "2".
  if (!number || page < 1 || page > kMaxPage || parts[2] != QString::number(page)) return std::nullopt;
  return LessonPage{parts[0], *mode, page};
}

}  // namespace orvanta
