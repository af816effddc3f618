#include "services/study/study_schema.h"

namespace orvanta::study {

const std::vector<QStringList>& StudySchemaSteps() {
  static const std::vector<QStringList> steps = {
      {
          // Every page shown; `seconds` stays empty until the page is left.
          QStringLiteral("CREATE TABLE page_views (id INTEGER PRIMARY KEY, folder TEXT NOT NULL, kind TEXT NOT NULL,"
                         " page INTEGER NOT NULL, start_ms INTEGER NOT NULL, seconds INTEGER)"),
          // The study log sums the views by quarter hour (see the statistics).
          QStringLiteral("CREATE INDEX page_views_by_quarter ON page_views (start_ms / 900000 * 900000, seconds)"),
          // What the scheduler knows of each graded page.
          QStringLiteral("CREATE TABLE cards (card_id TEXT PRIMARY KEY, due_ms INTEGER NOT NULL,"
                         " stability REAL NOT NULL, difficulty REAL NOT NULL, scheduled_days INTEGER NOT NULL,"
                         " learning_steps INTEGER NOT NULL, reps INTEGER NOT NULL, lapses INTEGER NOT NULL,"
                         " state INTEGER NOT NULL, last_review_ms INTEGER)"),
          QStringLiteral("CREATE INDEX cards_by_due ON cards (due_ms)"),
          // Every grade, with the card's state before it.
          QStringLiteral("CREATE TABLE review_log (id INTEGER PRIMARY KEY, card_id TEXT NOT NULL,"
                         " review_ms INTEGER NOT NULL, rating INTEGER NOT NULL, state INTEGER NOT NULL,"
                         " duration_ms INTEGER NOT NULL)"),
          QStringLiteral("CREATE INDEX review_log_by_time ON review_log (review_ms)"),
      },
      {
          // Every take of listen and repeat kept, with its length; the take's
          // file may be gone since (a page keeps its newest few), its record stays.
          QStringLiteral("CREATE TABLE takes (id INTEGER PRIMARY KEY, folder TEXT NOT NULL, kind TEXT NOT NULL,"
                         " page INTEGER NOT NULL, made_ms INTEGER NOT NULL, length_ms INTEGER NOT NULL)"),
          QStringLiteral("CREATE INDEX takes_by_time ON takes (made_ms)"),
      },
      {
          // How far a take's intonation was from the phrase's, in semitones
          // (see services/pitch); empty where no phrase was compared.
          QStringLiteral("ALTER TABLE takes ADD COLUMN pitch_semitones REAL"),
      },
  };
  return steps;
}

}  // namespace orvanta::study
