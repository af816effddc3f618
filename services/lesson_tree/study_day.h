#pragma once
// The study day a moment belongs to. A study day starts at its start hour on
// the local clock (the process's time zone) and lasts until that hour the
// next day: with the default 4, a page shown at 1:30 at night counts for the
// day before. The window, the study log and `orvanta-study` all ask here.
#include <QDate>
#include <chrono>

namespace orvanta {

inline constexpr int kDefaultDayStartHour = 4;

class StudyDay {
 public:
  using Moment = std::chrono::sys_time<std::chrono::milliseconds>;

  // An hour outside 0-23 counts as kDefaultDayStartHour.
  explicit StudyDay(int startHour = kDefaultDayStartHour);

  int StartHour() const { return startHour_; }
  // The local date of `moment`, or the date before while the clock has not
  // reached the start hour.
  QDate Of(Moment moment) const;
  // When `day` starts: its start hour on the local clock, or the first
  // moment after it where a change of the clock skips that hour.
  Moment Start(QDate day) const;
  // When the study day of `moment` ends: the next one starts.
  Moment EndOf(Moment moment) const { return Start(Of(moment).addDays(1)); }

 private:
  int startHour_;
};

}  // namespace orvanta
