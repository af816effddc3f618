#include "services/study/study_page.h"

#include <QStringList>

namespace orvanta::study {

QString StudyPage::CardId() const {
  return folder + u'/' + kind + u'/' + QString::number(page);
}

std::optional<StudyPage> StudyPage::FromCardId(const QString& cardId) {
  const QStringList parts = cardId.split(u'/');
  if (parts.size() != 3 || parts[0].isEmpty()) return std::nullopt;
  if (parts[1] != kLessonTextKind && parts[1] != kWordsKind) return std::nullopt;
  // Digits only: toInt() alone would take " 2" and "+2", names of no page.
  bool number = false;
  const int page = parts[2].toInt(&number);
  if (!number || page < 1 || parts[2] != QString::number(page)) return std::nullopt;
  return StudyPage{parts[0], parts[1], page};
}

}  // namespace orvanta::study
