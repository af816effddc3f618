/*
 * Keeps the study records by running SQL inside the Read and Write calls of StudyDatabase. Each
 * public method passes a lambda whose bool tells whether its statements worked, and results leave
 * through captured variables that count only when the whole call succeeded. Page views and takes
 * are plain rows, while a grade changes two tables at once: the card's new state in cards and the
 * grade itself in review_log. The log is the source the cards can be rebuilt from, which is what
 * an import does after merging new reviews into it.
 */
#include "services/study/study_store.h"

#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "services/study/review_replay.h"

namespace orvanta::study {
namespace {

using std::chrono::milliseconds;

// Returns the raw count, so StudyTime has to tick in milliseconds for the _ms columns and TimeOf
// to agree.
qint64 Ms(StudyTime time) {
  return time.time_since_epoch().count();
}

StudyTime TimeOf(const QVariant& ms) {
  return StudyTime(milliseconds(ms.toLongLong()));
}

// The order is a contract: CardOfRow reads these columns by index 0 to 9 and WriteCard binds its
// ten values in the same order. A column added or moved here must change in both.
const QString kCardColumns = QStringLiteral(
    "card_id, due_ms, stability, difficulty, scheduled_days, learning_steps, reps, lapses, state, last_review_ms");

// Expects a row selected with kCardColumns and already stepped to. A NULL in last_review_ms means
// the card was never reviewed and leaves lastReview empty, instead of turning into the epoch.
StoredCard CardOfRow(const QSqlQuery& row) {
  CardMemory card;
  card.due = TimeOf(row.value(1));
  card.stability = row.value(2).toDouble();
  card.difficulty = row.value(3).toDouble();
  card.scheduledDays = row.value(4).toInt();
  card.learningSteps = row.value(5).toInt();
  card.reps = row.value(6).toInt();
  card.lapses = row.value(7).toInt();
  card.state = static_cast<CardState>(row.value(8).toInt());
  if (!row.isNull(9)) card.lastReview = TimeOf(row.value(9));
  return {row.value(0).toString(), card};
}

// Writes the whole row, so an existing card is replaced and not merged; this depends on card_id
// being a unique key. A card without a last review binds a typed null, which CardOfRow reads back
// as no review.
bool WriteCard(StudySql& sql, const QString& cardId, const CardMemory& card) {
  return sql
      .Run(QStringLiteral("INSERT OR REPLACE INTO cards (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(kCardColumns),
           {cardId, Ms(card.due), card.stability, card.difficulty, card.scheduledDays, card.learningSteps, card.reps,
            card.lapses, static_cast<int>(card.state),
            card.lastReview ? QVariant(Ms(*card.lastReview)) : QVariant(QMetaType::fromType<qint64>())})
      .has_value();
}

// The state column holds the card's state before the grade, not the one the grade led to.
bool WriteReview(StudySql& sql, const ReviewLogEntry& review) {
  return sql
      .Run(QStringLiteral("INSERT INTO review_log (card_id, review_ms, rating, state, duration_ms)"
                          " VALUES (?, ?, ?, ?, ?)"),
           {review.cardId, Ms(review.time), static_cast<int>(review.rating), static_cast<int>(review.stateBefore),
            review.durationMs})
      .has_value();
}

// Keeps two outcomes apart: nothing when the statement failed, a new card when the page has no
// row. GradePage relies on this, since taking a failed read for a new card would overwrite the
// learner's progress.
std::optional<CardMemory> ReadCard(StudySql& sql, const QString& cardId) {
  auto row = sql.Run(QStringLiteral("SELECT %1 FROM cards WHERE card_id = ?").arg(kCardColumns), {cardId});
  if (!row) return std::nullopt;
  return row->next() ? CardOfRow(*row).memory : CardMemory{};
}

// Appends to `log`. Reviews of the same millisecond come in the order they were inserted, through
// the id.
bool ReadLog(StudySql& sql, std::vector<ReviewLogEntry>& log) {
  auto rows = sql.Run(
      QStringLiteral("SELECT card_id, review_ms, rating, state, duration_ms FROM review_log ORDER BY review_ms, id"));
  if (!rows) return false;
  while (rows->next())
    log.push_back({rows->value(0).toString(), TimeOf(rows->value(1)), static_cast<Grade>(rows->value(2).toInt()),
                   static_cast<CardState>(rows->value(3).toInt()), rows->value(4).toLongLong()});
  return true;
}

}  // namespace

// Keeps references only, so the database and the scheduler must outlive the store.
StudyStore::StudyStore(StudyDatabase& database, const FsrsScheduler& scheduler)
    : database_(database), scheduler_(scheduler) {}

std::optional<qint64> StudyStore::StartPageView(const LessonPage& page, StudyTime start) {
  qint64 view = 0;
  const bool written = database_.Write([&](StudySql& sql) {
    auto insert = sql.Run(QStringLiteral("INSERT INTO page_views (folder, kind, page, start_ms) VALUES (?, ?, ?, ?)"),
                          {page.courseFolder, ModeName(page.mode), page.page, Ms(start)});
    if (insert) view = insert->lastInsertId().toLongLong();
    return insert.has_value();
  });
  // The id counts only if the whole write went through; an insert that was not committed has no
  // view to finish.
  return written ? std::optional(view) : std::nullopt;
}

// Sets the seconds of the row StartPageView inserted. An id that matches no row changes nothing,
// and the caller gets no report.
void StudyStore::FinishPageView(qint64 view, std::chrono::seconds onScreen) {
  database_.Write([&](StudySql& sql) {
    return sql
        .Run(QStringLiteral("UPDATE page_views SET seconds = ? WHERE id = ?"),
             {static_cast<qint64>(onScreen.count()), view})
        .has_value();
  });
}

// `made` later serves as part of the key by which SetTakePitchFigure finds the row, so both calls
// need the same page and the same millisecond.
bool StudyStore::LogTake(const LessonPage& page, StudyTime made, milliseconds length) {
  return database_.Write([&](StudySql& sql) {
    return sql
        .Run(QStringLiteral("INSERT INTO takes (folder, kind, page, made_ms, length_ms) VALUES (?, ?, ?, ?, ?)"),
             {page.courseFolder, ModeName(page.mode), page.page, Ms(made), static_cast<qint64>(length.count())})
        .has_value();
  });
}

bool StudyStore::SetTakePitchFigure(const LessonPage& page, StudyTime made, double semitones) {
  // NaN and infinity are no distance in semitones and are turned away before the database is
  // touched.
  if (!std::isfinite(semitones)) return false;
  return database_.Write([&](StudySql& sql) {
    auto update = sql.Run(QStringLiteral("UPDATE takes SET pitch_semitones = ?"
                                         " WHERE folder = ? AND kind = ? AND page = ? AND made_ms = ?"),
                          {semitones, page.courseFolder, ModeName(page.mode), page.page, Ms(made)});
    // An UPDATE that matches no row still succeeds in SQL; only the row count shows that the take
    // was never logged.
    return update && update->numRowsAffected() > 0;
  });
}

// Gives a new card both for a page never graded and for a failed read, which suits display.
// GradePage uses ReadCard directly because it must tell the two apart.
CardMemory StudyStore::Card(const LessonPage& page) {
  std::optional<CardMemory> card;
  database_.Read([&](StudySql& sql) {
    card = ReadCard(sql, page.CardId());
    return card.has_value();
  });
  return card.value_or(CardMemory{});
}

std::optional<CardMemory> StudyStore::GradePage(const LessonPage& page, Grade grade, StudyTime now,
                                                milliseconds duration) {
  const QString cardId = page.CardId();
  if (!IsStudyTime(now) || !LessonPage::FromCardId(cardId)) return std::nullopt;
  std::optional<CardMemory> after;
  const bool written = database_.Write([&](StudySql& sql) {
    // Read inside the same write as the update, so the state the scheduler starts from is the one
    // being replaced.
    const std::optional<CardMemory> before = ReadCard(sql, cardId);
    if (!before) return false;
    after = scheduler_.Review(*before, now, grade);
    return WriteCard(sql, cardId, *after) && WriteReview(sql, {cardId, now, grade, before->state, duration.count()});
  });
  // `after` is set before the two inserts run, so it may hold a card that was never stored;
  // `written` decides.
  return written ? after : std::nullopt;
}

// `sql` must select kCardColumns in their order, and `values` fill its placeholders from left to
// right.
std::vector<StoredCard> StudyStore::Cards(const QString& sql, const QVariantList& values) {
  std::vector<StoredCard> cards;
  database_.Read([&](StudySql& statements) {
    auto rows = statements.Run(sql, values);
    if (!rows) return false;
    while (rows->next()) cards.push_back(CardOfRow(*rows));
    return true;
  });
  return cards;
}

// A card due exactly at `time` is included, and card_id settles the order of equal due times.
std::vector<StoredCard> StudyStore::CardsDueBy(StudyTime time) {
  return Cards(QStringLiteral("SELECT %1 FROM cards WHERE due_ms <= ? ORDER BY due_ms, card_id").arg(kCardColumns),
               {Ms(time)});
}

std::vector<StoredCard> StudyStore::AllCards() {
  return Cards(QStringLiteral("SELECT %1 FROM cards ORDER BY due_ms, card_id").arg(kCardColumns), {});
}

std::vector<ReviewLogEntry> StudyStore::ReviewLog() {
  std::vector<ReviewLogEntry> log;
  if (!database_.Read([&](StudySql& sql) { return ReadLog(sql, log); })) log.clear();
  return log;
}

std::optional<ImportResult> StudyStore::ImportReviewLog(const std::vector<ReviewLogEntry>& reviews) {
  ImportResult result;
  const bool written = database_.Write([&](StudySql& sql) {
    std::vector<ReviewLogEntry> log;
    if (!ReadLog(sql, log)) return false;
    // A review is known by its card and millisecond alone. One with another rating at the same
    // moment counts as already held, and the stored one stays.
    std::set<std::pair<QString, qint64>> held;
    for (const ReviewLogEntry& review : log) held.emplace(review.cardId, Ms(review.time));
    // In time order, so that the log's own order follows the clock.
    std::vector<ReviewLogEntry> sorted = reviews;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    for (const ReviewLogEntry& review : sorted) {
      // The emplace both tests and records, so repeats within the import are caught too: the same
      // review twice, into an empty log, gives added 1 and alreadyHeld 1.
      if (!held.emplace(review.cardId, Ms(review.time)).second) {
        ++result.alreadyHeld;
        continue;
      }
      if (!WriteReview(sql, review)) return false;
      log.push_back(review);
      ++result.added;
    }
    const auto cards = ReplayReviews(std::move(log), scheduler_);
    // Clearing the table first drops cards that the replay of the log does not produce. A failure
    // after this makes the lambda return false, so the old cards are not lost.
    if (!sql.Run(QStringLiteral("DELETE FROM cards"))) return false;
    for (const auto& [cardId, card] : cards)
      if (!WriteCard(sql, cardId, card)) return false;
    result.cards = static_cast<int>(cards.size());
    return true;
  });
  return written ? std::optional(result) : std::nullopt;
}

}  // namespace orvanta::study
