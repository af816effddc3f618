/*
 * Renders due cards and study statistics as UTF-8 bytes, as text for people and as compact JSON
 * for programs. StateName and Iso serve both card forms, so the two agree on state words and due
 * times. The text forms round their figures, while the JSON forms keep the values as stored and
 * end with a newline. Nothing is kept between calls: the output depends on the arguments alone.
 */
#include "tools/study/study_reports.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace orvanta::study {
namespace {

QString StateName(CardState state) {
  switch (state) {
    case CardState::New:
      return QStringLiteral("new");
    case CardState::Learning:
      return QStringLiteral("learning");
    case CardState::Review:
      return QStringLiteral("review");
    case CardState::Relearning:
      return QStringLiteral("relearning");
  }
  // The switch has no default, so a compiler that checks enum switches can point out a newly added
  // state. A value matching no case ends here.
  return QStringLiteral("unknown");
}

QString Iso(StudyTime time) {
  // The raw tick count is passed as milliseconds, so StudyTime must count milliseconds from the
  // Unix epoch: 1500 gives 1970-01-01T00:00:01.500Z.
  return QDateTime::fromMSecsSinceEpoch(time.time_since_epoch().count(), Qt::UTC).toString(Qt::ISODateWithMs);
}

double TotalMinutes(const StudyStatistics& stats) {
  double minutes = 0;
  for (const DayTotals& day : stats.days) minutes += day.minutes;
  return minutes;
}

// The intonation figures there are: today's, the week's, or both.
QString PitchLine(const StudyStatistics& stats) {
  QStringList parts;
  if (stats.pitchToday) parts << QStringLiteral("%1 today").arg(*stats.pitchToday, 0, 'f', 2);
  if (stats.pitchLastWeek) parts << QStringLiteral("%1 over the last 7 days").arg(*stats.pitchLastWeek, 0, 'f', 2);
  // The line brings its own newline, so an empty result leaves no blank line in the statistics.
  // With 0.5 and 0.75 the figures read "0.50 today, 0.75 over the last 7 days".
  if (parts.isEmpty()) return {};
  return QStringLiteral("intonation of the takes, mean semitones off the speaker: %1\n").arg(parts.join(", "));
}

}  // namespace

QByteArray FormatDueText(const std::vector<StoredCard>& cards) {
  QString text;
  for (const StoredCard& card : cards)
    text += QStringLiteral("%1  due %2  stability %3  difficulty %4  %5\n")
                .arg(card.cardId, Iso(card.memory.due))
                .arg(card.memory.stability, 0, 'f', 2)
                .arg(card.memory.difficulty, 0, 'f', 2)
                .arg(StateName(card.memory.state));
  // The count line is written even without cards, giving "0 cards"; only exactly 1 takes the
  // singular.
  text += QStringLiteral("%1 %2\n").arg(cards.size()).arg(cards.size() == 1 ? "card" : "cards");
  return text.toUtf8();
}

QByteArray FormatDueJson(const std::vector<StoredCard>& cards) {
  QJsonArray array;
  for (const StoredCard& card : cards)
    array.append(QJsonObject{{"card_id", card.cardId},
                             {"due", Iso(card.memory.due)},
                             {"stability", card.memory.stability},
                             {"difficulty", card.memory.difficulty},
                             {"state", StateName(card.memory.state)}});
  return QJsonDocument(array).toJson(QJsonDocument::Compact) + '\n';
}

QByteArray FormatStatisticsText(const StudyStatistics& stats, int dayStartHour) {
  QString due;
  // The index is the distance in days from today, so entry 0 belongs to today and entry 2 to the
  // day after tomorrow.
  for (std::size_t i = 0; i < stats.dueOnDay.size(); ++i)
    due += QStringLiteral(" %1 %2")
               .arg(stats.today.addDays(static_cast<qint64>(i)).toString(Qt::ISODate))
               .arg(stats.dueOnDay[i]);
  // Each arg call fills the lowest marker left, so the calls must follow the numbering. %8 has no
  // newline after it because PitchLine supplies one. Minutes are summed first and rounded once:
  // 12.4 and 30.4 give 43, not 42.
  return QStringLiteral(
             "today: %1 (days start at %2:00 local time)\n"
             "streak: %3 days\n"
             "pages shown: %4 today, %5 in all\n"
             "takes recorded: %6 today, %7 in all\n"
             "%8"
             "last 365 days: %9 days of study, %10 minutes\n"
             "reviews due (today with the overdue, then each day):%11\n")
      .arg(stats.today.toString(Qt::ISODate))
      .arg(dayStartHour)
      .arg(stats.streakDays)
      .arg(stats.pagesToday)
      .arg(stats.pagesInAll)
      .arg(stats.takesToday)
      .arg(stats.takesInAll)
      .arg(PitchLine(stats))
      .arg(stats.days.size())
      .arg(TotalMinutes(stats), 0, 'f', 0)
      .arg(due)
      .toUtf8();
}

QByteArray FormatStatisticsJson(const StudyStatistics& stats, int dayStartHour) {
  QJsonArray days, due;
  for (const DayTotals& day : stats.days)
    days.append(QJsonObject{{"day", day.day.toString(Qt::ISODate)}, {"minutes", day.minutes}, {"pages", day.pages}});
  // The counts go out without dates; a reader gets the day by adding the array index to "today".
  for (const int count : stats.dueOnDay) due.append(count);
  QJsonObject object{{"today", stats.today.toString(Qt::ISODate)},
                     {"day_start_hour", dayStartHour},
                     {"streak_days", stats.streakDays},
                     {"pages_today", stats.pagesToday},
                     {"pages_in_all", stats.pagesInAll},
                     {"takes_today", stats.takesToday},
                     {"takes_in_all", stats.takesInAll},
                     {"due_next_7_days", due},
                     {"days", days}};
  // A missing figure leaves its key out instead of writing null or 0, which could pass for a
  // measured value.
  if (stats.pitchToday) object.insert("pitch_semitones_today", *stats.pitchToday);
  if (stats.pitchLastWeek) object.insert("pitch_semitones_last_7_days", *stats.pitchLastWeek);
  return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

}  // namespace orvanta::study
