#pragma once
// One page of a course as the study records name it. A graded page is a
// card, named "FOLDER/KIND/PAGE" ("3/kewen/2") in the database and in the
// review-log files.
#include <QString>
#include <optional>

#include "services/lesson_tree/tree_names.h"

namespace orvanta::study {

// The kinds are the lesson modes' names, as the lesson tree names its folders.
inline const QString& kLessonTextKind = lesson_tree::kLessonTextName;
inline const QString& kWordsKind = lesson_tree::kWordsName;
inline const QString& kFullTextKind = lesson_tree::kFullTextName;

struct StudyPage {
  QString folder;  // the course folder ("3")
  QString kind;    // one of the kinds above
  int page = 0;    // from 1; 0 for the full text, which has no pages

  QString CardId() const;
  // A card id back into its page: a name that can be a course folder (not
  // empty, not "." or "..", without "/", "\" or control characters, whole
  // Unicode), taken exactly as it is, blanks included; a kind that can be
  // graded (lesson text or words); and a page from 1 to the player's last
  // (kMaxPage), in plain digits. Nothing otherwise.
  static std::optional<StudyPage> FromCardId(const QString& cardId);
  bool operator==(const StudyPage&) const = default;
};

}  // namespace orvanta::study
