/*
 * Converts between moments and study days through Qt's local time.
 */
#include "services/lesson_tree/study_day.h"

#include <QDateTime>

namespace orvanta {

StudyDay::StudyDay(int startHour) : startHour_(startHour >= 0 && startHour <= 23 ? startHour : kDefaultDayStartHour) {}

QDate StudyDay::Of(Moment moment) const {
  const QDateTime local = QDateTime::fromMSecsSinceEpoch(moment.time_since_epoch().count());
  // With start hour 4, 01:30 on the 10th gives the 9th, while 04:00 gives the 10th.
  return local.time().hour() < startHour_ ? local.date().addDays(-1) : local.date();
}

StudyDay::Moment StudyDay::Start(QDate day) const {
  return Moment(std::chrono::milliseconds(QDateTime(day, QTime(startHour_, 0)).toMSecsSinceEpoch()));
}

}  // namespace orvanta
