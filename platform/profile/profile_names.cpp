#include "platform/profile/profile_names.h"

namespace orvanta::profile {

QString FoldedName(const QString& name) {
  // The blanks the format drops around a name: spaces and tabs only.
  const auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
  qsizetype begin = 0, end = name.size();
  while (begin < end && isBlank(name[begin])) ++begin;
  while (end > begin && isBlank(name[end - 1])) --end;
  QString folded = name.sliced(begin, end - begin);
  for (QChar& c : folded) c = QChar(FoldedLetter(c.unicode()));
  return folded;
}

}  // namespace orvanta::profile
