/*
 * Writes a page as its card id and reads one back, accepting only ids of gradable pages.
 */
#include "services/study/study_page.h"

#include <QStringList>
#include <algorithm>

namespace orvanta::study {
namespace {

bool CanBeCourseFolder(const QString& folder) {
  // Text with half a surrogate pair could not pass through UTF-8 and come back the same.
  if (folder.isEmpty() || folder == u"." || folder == u".." || !folder.isValidUtf16()) return false;
  return std::none_of(folder.begin(), folder.end(),
                      [](QChar c) { return c == u'/' || c == u'\\' || c.category() == QChar::Other_Control; });
}

}  // namespace

QString StudyPage::CardId() const {
  return folder + u'/' + kind + u'/' + QString::number(page);
}

std::optional<StudyPage> StudyPage::FromCardId(const QString& cardId) {
  const QStringList parts = cardId.split(u'/');
  // "3/kewen/2" gives exactly three parts; a further slash anywhere gives more and is refused.
  if (parts.size() != 3 || !CanBeCourseFolder(parts[0])) return std::nullopt;
  if (parts[1] != kLessonTextKind && parts[1] != kWordsKind) return std::nullopt;
  // Digits only: toInt() alone would take " 2" and "+2", names of no page.
  bool number = false;
  const int page = parts[2].toInt(&number);
  // "02" reads as 2 but is refused, so each page has one id only.
  if (!number || page < 1 || page > kMaxPage || parts[2] != QString::number(page)) return std::nullopt;
  return StudyPage{parts[0], parts[1], page};
}

}  // namespace orvanta::study
