#include "services/study/study_statistics.h"

#include <limits>
#include <map>

namespace orvanta::study {
namespace {

constexpr int kDaysShown = 365;
constexpr qint64 kDayMs = 24 * 3600 * 1000;
constexpr qint64 kQuarterMs = 900000;

QDate DayOfMs(const StudyDay& studyDay, const QVariant& ms) {
  return studyDay.Of(StudyTime(std::chrono::milliseconds(ms.toLongLong())));
}

using Days = std::map<QDate, std::pair<qint64, int>>;

// Adds the seconds and pages of the views from `fromMs` to before `toMs` to
// their days. The views are summed per quarter of an hour first (an index
// holds them in that order), and only those sums are put on the local
// clock: every time zone's offset, and every change of it, is a whole
// number of quarter hours, and the clock is the costly part.
bool ReadDays(StudySql& sql, const StudyDay& studyDay, qint64 fromMs, qint64 toMs, Days& days) {
  auto rows = sql.Run(QStringLiteral("SELECT start_ms / 900000 * 900000 AS quarter, SUM(seconds), COUNT(*)"
                                     " FROM page_views"
                                     " WHERE start_ms / 900000 * 900000 >= ? AND start_ms / 900000 * 900000 < ?"
                                     " GROUP BY quarter"),
                      {fromMs, toMs});
  if (!rows) return false;
  while (rows->next()) {
    auto& [seconds, pages] = days[DayOfMs(studyDay, rows->value(0))];
    seconds += rows->value(1).toLongLong();
    pages += rows->value(2).toInt();
  }
  return true;
}

// Days in a row up to `today`, or up to yesterday while today has none.
// `open` tells a run that reaches the first day of `days`, and may go on
// before it.
int Streak(const Days& days, QDate today, bool& open) {
  QDate day = days.contains(today) ? today : today.addDays(-1);
  int streak = 0;
  for (; days.contains(day); day = day.addDays(-1)) ++streak;
  open = streak > 0 && day.addDays(1) == days.begin()->first;
  return streak;
}

// The cards due are counted per quarter of an hour, as the views are.
bool ReadDue(StudySql& sql, const StudyDay& studyDay, qint64 nowMs, QDate today, std::array<int, 7>& due) {
  auto rows = sql.Run(QStringLiteral("SELECT due_ms / 900000 * 900000 AS quarter, COUNT(*) FROM cards"
                                     " WHERE due_ms < ? GROUP BY quarter"),
                      {nowMs + (static_cast<qint64>(due.size()) + 1) * kDayMs});
  if (!rows) return false;
  while (rows->next()) {
    const qint64 offset = std::max<qint64>(0, today.daysTo(DayOfMs(studyDay, rows->value(0))));
    if (offset < static_cast<qint64>(due.size())) due[static_cast<std::size_t>(offset)] += rows->value(1).toInt();
  }
  return true;
}

std::optional<double> OptionalDouble(const QVariant& value) {
  return value.isNull() ? std::nullopt : std::optional(value.toDouble());
}

// Today's takes, and the week's, by the bounds of their study days.
bool ReadTakes(StudySql& sql, const StudyDay& studyDay, StudyStatistics& stats) {
  const auto ms = [](StudyTime time) { return static_cast<qint64>(time.time_since_epoch().count()); };
  const qint64 todayMs = ms(studyDay.Start(stats.today));
  const qint64 weekMs = ms(studyDay.Start(stats.today.addDays(-6)));
  const qint64 endMs = ms(studyDay.Start(stats.today.addDays(1)));
  auto rows = sql.Run(QStringLiteral("SELECT (SELECT COUNT(*) FROM takes WHERE made_ms >= ? AND made_ms < ?),"
                                     " (SELECT COUNT(*) FROM takes),"
                                     " (SELECT AVG(pitch_semitones) FROM takes WHERE made_ms >= ? AND made_ms < ?),"
                                     " (SELECT AVG(pitch_semitones) FROM takes WHERE made_ms >= ? AND made_ms < ?)"),
                      {todayMs, endMs, todayMs, endMs, weekMs, endMs});
  if (!rows || !rows->next()) return false;
  stats.takesToday = rows->value(0).toInt();
  stats.takesInAll = rows->value(1).toInt();
  stats.pitchToday = OptionalDouble(rows->value(2));
  stats.pitchLastWeek = OptionalDouble(rows->value(3));
  return true;
}

bool Read(StudySql& sql, StudyTime now, const StudyDay& studyDay, StudyStatistics& stats) {
  const qint64 nowMs = now.time_since_epoch().count();
  stats.today = studyDay.Of(now);
  // A day more than the year on each side covers every time zone's dates;
  // the views before are read only for a streak that goes on back there.
  const qint64 yearMs = (nowMs - (kDaysShown + 2) * kDayMs) / kQuarterMs * kQuarterMs;
  Days days;
  if (!stats.today.isValid() || !ReadDays(sql, studyDay, yearMs, std::numeric_limits<qint64>::max(), days))
    return false;
  bool open = false;
  stats.streakDays = Streak(days, stats.today, open);
  if (open) {
    if (!ReadDays(sql, studyDay, std::numeric_limits<qint64>::min(), yearMs, days)) return false;
    stats.streakDays = Streak(days, stats.today, open);
  }
  const QDate first = stats.today.addDays(1 - kDaysShown);
  for (const auto& [day, secondsAndPages] : days)
    if (day >= first && day <= stats.today)
      stats.days.push_back({day, secondsAndPages.first / 60.0, secondsAndPages.second});
  stats.pagesToday = days.contains(stats.today) ? days[stats.today].second : 0;
  stats.pagesInAll = sql.Value(QStringLiteral("SELECT COUNT(*) FROM page_views")).toInt();
  return ReadTakes(sql, studyDay, stats) && ReadDue(sql, studyDay, nowMs, stats.today, stats.dueOnDay);
}

}  // namespace

std::optional<StudyStatistics> ReadStudyStatistics(StudyDatabase& database, StudyTime now, const StudyDay& studyDay) {
  StudyStatistics stats;
  if (!database.Read([&](StudySql& sql) { return Read(sql, now, studyDay, stats); })) return std::nullopt;
  return stats;
}

}  // namespace orvanta::study
