#pragma once
// One page of a course, as the player shows it, the study records name it,
// the takes are kept under it and the settings file remembers it. A graded
// page is a card, named "FOLDER/MODE/PAGE" ("3/kewen/2") in the study
// database and in the review-log files.
#include <QString>
#include <cstdint>
#include <optional>
#include <utility>

namespace orvanta {

enum class LessonMode { FullText, LessonText, Words };

// The last page a paging mode can show: the player counts pages in 16 bits.
inline constexpr int kMaxPage = INT16_MAX;

// The lesson modes' names: the full text's movie and the paging modes' page
// folders are named by them, and so are the places the settings file keeps,
// the course's page counts there, the cards and the takes' folders.
inline const QString kFullTextName = QStringLiteral("quanwen");
inline const QString kLessonTextName = QStringLiteral("kewen");
inline const QString kWordsName = QStringLiteral("danci");

QString ModeName(LessonMode mode);
// None for a name that is no mode's, letter case included.
std::optional<LessonMode> ModeNamed(const QString& name);

struct LessonPage {
  LessonPage() = default;
  LessonPage(QString folder, LessonMode pageMode = LessonMode::FullText, int pageNumber = 0)
      : courseFolder(std::move(folder)), mode(pageMode), page(pageNumber) {}
  // A page with its mode by name, as the study records hold it ("kewen"); a
  // name that is no mode's gives the full text, which has no card.
  LessonPage(QString folder, const QString& modeName, int pageNumber)
      : LessonPage(std::move(folder), ModeNamed(modeName).value_or(LessonMode::FullText), pageNumber) {}

  QString courseFolder;  // under "\movie\", as the settings name it ("3")
  LessonMode mode = LessonMode::FullText;
  int page = 0;  // from 1 in the paging modes; 0 for the full text

  QString CardId() const;
  // A card id back into its page: a name that can be a course folder (not
  // empty, not "." or "..", without "/", "\" or control characters, whole
  // Unicode), taken exactly as it is, blanks included; a mode that can be
  // graded (lesson text or words); and a page from 1 to the player's last
  // (kMaxPage), in plain digits. Nothing otherwise.
  static std::optional<LessonPage> FromCardId(const QString& cardId);
  bool operator==(const LessonPage&) const = default;
};

}  // namespace orvanta
