#pragma once
// How the profile file matches section and key names: blanks around a name
// do not count, and ASCII letters match without regard to case. Nothing else
// is folded: in GB18030 the second byte of a character can look like an
// ASCII letter, and two such characters stay different. Whoever keeps the
// file's names in a map of its own folds them here, so that the map and the
// file agree on which names are one.
#include <QString>

namespace orvanta::profile {

// A letter A-Z in lower case; any other character as it is.
template <typename Char>
constexpr Char FoldedLetter(Char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<Char>(c - 'A' + 'a') : c;
}

// The form under which the file matches `name`: two names are the same
// section or key of the file exactly when their folded names are equal.
QString FoldedName(const QString& name);

}  // namespace orvanta::profile
