#pragma once
// The review log as the FSRS optimizer reads it: a CSV file with the columns
// card_id,review_time,review_rating,review_state,review_duration, times in
// milliseconds since 1970 UTC, the state the card was in before the review.
#include <QByteArray>
#include <QString>
#include <vector>

#include "services/study/fsrs_scheduler.h"

namespace orvanta::study {

struct ReviewLogEntry {
  QString cardId;
  StudyTime time{};
  Grade rating = Grade::Good;
  CardState stateBefore = CardState::New;
  qint64 durationMs = 0;
  bool operator==(const ReviewLogEntry&) const = default;
};

struct ReviewLogFile {
  std::vector<ReviewLogEntry> entries;  // in the file's order
  // Empty when every row was good; otherwise what is wrong with the first
  // bad row, and its line (from 1; 0 for the file as a whole).
  QString error;
  int errorLine = 0;
};

// A card id is quoted where it holds a comma or a quote or begins or ends
// with a blank, so that it reads back exactly.
QByteArray FormatReviewLogCsv(const std::vector<ReviewLogEntry>& entries);

// The header names the five columns in any order (others are ignored);
// every line must be UTF-8 text, and every row must have a card id of a
// gradable page (LessonPage::FromCardId, taken exactly: a quoted blank at
// either end stays), a time after 1970 and
// before 2200 (see IsStudyTime), a
// rating 1-4, a state 0-3 and a duration of 0 or more milliseconds. Blank
// lines are skipped.
ReviewLogFile ParseReviewLogCsv(const QByteArray& text);

}  // namespace orvanta::study
