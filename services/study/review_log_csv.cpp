/*
 * Turns review-log entries into CSV bytes and back. Writing puts a header line before one row per
 * entry. Reading goes line by line: the bytes are decoded and split into fields, the first line
 * that is not blank tells where each column stands, and every later row is checked through those
 * positions. The first bad line ends the reading with its number and an error, and no entries are
 * returned. Lines are cut before quotes are looked at, so a quoted field cannot run over a line
 * break.
 */
#include "services/study/review_log_csv.h"

#include <QStringDecoder>
#include <QStringList>
#include <array>
#include <optional>

#include "services/lesson_tree/lesson_page.h"

namespace orvanta::study {
namespace {

// The order here is the order of Column below: a Column value indexes both this array and the
// positions found in the header.
constexpr std::array<const char*, 5> kColumns = {"card_id", "review_time", "review_rating", "review_state",
                                                 "review_duration"};
enum Column { kCardId, kTime, kRating, kState, kDuration };

// Quoted where a reader would split or trim it otherwise.
QString Quoted(const QString& field) {
  const bool plain = !field.contains(u',') && !field.contains(u'"') &&
                     (field.isEmpty() || (!field.front().isSpace() && !field.back().isSpace()));
  if (plain) return field;
  // Quotes inside are doubled, so a"b is written as "a""b".
  return u'"' + QString(field).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// One line's fields, with RFC 4180 quotes; nothing when a quote is left open
// or text follows a closing quote.
std::optional<QStringList> SplitFields(const QString& line) {
  QStringList fields;
  QString field;
  // wasQuoted is set from a closing quote to the next comma; in between no other character is
  // accepted, not even a blank.
  bool quoted = false, wasQuoted = false;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line[i];
    if (quoted) {
      if (c != u'"') {
        field += c;
      } else if (i + 1 < line.size() && line[i + 1] == u'"') {
        // A doubled quote stands for one, and the second of the pair is stepped over so that it
        // does not close the field.
        field += c;
        ++i;
      } else {
        quoted = false;
        wasQuoted = true;
      }
    } else if (c == u',') {
      fields << field;
      field.clear();
      wasQuoted = false;
    } else if (c == u'"' && field.isEmpty() && !wasQuoted) {
      // A quote opens a quoted field only as its first character; in a"b it is kept as plain text.
      quoted = true;
    } else if (wasQuoted) {
      return std::nullopt;
    } else {
      field += c;
    }
  }
  if (quoted) return std::nullopt;
  // The last field has no comma after it, so "a," gives two fields, the second empty.
  fields << field;
  return fields;
}

// A whole number written in plain digits (a sign only for the minus).
std::optional<qint64> WholeNumber(const QString& text) {
  bool ok = false;
  const qint64 value = text.toLongLong(&ok);
  // Writing the number back must give the same text, which refuses "+2", "007" and "-0".
  if (!ok || text != QString::number(value)) return std::nullopt;
  return value;
}

// A field as a message shows it: control characters as \uXXXX.
QString Shown(const QString& field) {
  QString shown;
  for (const QChar c : field)
    shown += c.category() == QChar::Other_Control ? QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0')) : c;
  return shown;
}

// The entry of one row's fields, or what is wrong with them.
QString ReadRow(const QStringList& fields, const std::array<qsizetype, 5>& at, ReviewLogEntry& entry) {
  // Numbers may have blanks around them; a card id is taken exactly, as a
  // course folder may begin or end with a blank.
  const auto field = [&](Column column) { return fields.value(at[column]).trimmed(); };
  // The entry is filled as the checks pass, so after an error it is only partly set and the caller
  // drops it.
  entry.cardId = fields.value(at[kCardId]);
  if (!LessonPage::FromCardId(entry.cardId))
    return QStringLiteral("card_id \"%1\" is not FOLDER/kewen/PAGE or FOLDER/danci/PAGE").arg(Shown(entry.cardId));
  const auto time = WholeNumber(field(kTime));
  if (!time || !IsStudyTime(StudyTime(std::chrono::milliseconds(*time))))
    return QStringLiteral("review_time \"%1\" is not milliseconds since 1970 of a time before 2200").arg(field(kTime));
  entry.time = StudyTime(std::chrono::milliseconds(*time));
  const auto rating = WholeNumber(field(kRating));
  if (!rating || *rating < 1 || *rating > 4)
    return QStringLiteral("review_rating \"%1\" is not 1, 2, 3 or 4").arg(field(kRating));
  entry.rating = static_cast<Grade>(*rating);
  const auto state = WholeNumber(field(kState));
  if (!state || *state < 0 || *state > 3)
    return QStringLiteral("review_state \"%1\" is not 0, 1, 2 or 3").arg(field(kState));
  entry.stateBefore = static_cast<CardState>(*state);
  const auto duration = WholeNumber(field(kDuration));
  if (!duration || *duration < 0)
    return QStringLiteral("review_duration \"%1\" is not milliseconds").arg(field(kDuration));
  entry.durationMs = *duration;
  return {};
}

}  // namespace

// The header is written even when there are no entries, and every line ends with a line feed.
QByteArray FormatReviewLogCsv(const std::vector<ReviewLogEntry>& entries) {
  QString text = QStringList({kColumns.begin(), kColumns.end()}).join(u',') + u'\n';
  for (const ReviewLogEntry& e : entries)
    text += QStringLiteral("%1,%2,%3,%4,%5\n")
                .arg(Quoted(e.cardId))
                .arg(e.time.time_since_epoch().count())
                .arg(static_cast<int>(e.rating))
                .arg(static_cast<int>(e.stateBefore))
                .arg(e.durationMs);
  return text.toUtf8();
}

ReviewLogFile ParseReviewLogCsv(const QByteArray& bytes) {
  ReviewLogFile file;
  const auto fail = [&](int line, const QString& error) {
    // Rows already read are dropped too: a file is taken whole or not at all.
    file.entries.clear();
    file.error = error;
    file.errorLine = line;
    return file;
  };
  // Cutting the raw bytes is sound, as a line feed byte is never part of a longer UTF-8 character.
  const QList<QByteArray> lines = bytes.split('\n');
  std::optional<std::array<qsizetype, 5>> at;
  qsizetype headerFields = 0;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const int lineNumber = static_cast<int>(i + 1);
    // A decoder for each line ties a decoding error to the line that holds it.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString line = utf8(lines[i]);
    if (utf8.hasError()) return fail(lineNumber, QStringLiteral("the line is not UTF-8 text"));
    if (line.endsWith(u'\r')) line.chop(1);
    // Skipped lines still count in lineNumber, so errors name the line an editor shows.
    if (line.trimmed().isEmpty()) continue;
    const auto fields = SplitFields(line);
    if (!fields) return fail(lineNumber, QStringLiteral("a quote is not closed where the field ends"));
    if (!at) {
      at.emplace();
      for (std::size_t c = 0; c < kColumns.size(); ++c) {
        (*at)[c] = fields->indexOf(QString::fromLatin1(kColumns[c]));
        // Names must match exactly, case and blanks included; of two columns with the same name
        // the first is used.
        if ((*at)[c] < 0)
          return fail(lineNumber, QStringLiteral("the header has no column %1").arg(QLatin1String(kColumns[c])));
      }
      headerFields = fields->size();
      continue;
    }
    // With as many fields as the header, every position in `at` exists in the row.
    if (fields->size() != headerFields)
      return fail(lineNumber,
                  QStringLiteral("%1 fields where the header has %2").arg(fields->size()).arg(headerFields));
    ReviewLogEntry entry;
    const QString error = ReadRow(*fields, *at, entry);
    if (!error.isEmpty()) return fail(lineNumber, error);
    file.entries.push_back(entry);
  }
  // A file of nothing but blank lines ends here as well.
  if (!at) return fail(0, QStringLiteral("the file is empty: no header line"));
  return file;
}

}  // namespace orvanta::study
