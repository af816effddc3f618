/*
 * Times the page on screen, previews where four grades would lead and keeps at most one grade per
 * showing. PageShown restarts the time and clears the graded mark, and ShowIntervals only reads
 * the card. Grade hands the grade and the time on screen to the records, and the card they return
 * is what the strip then reports.
 */
#include "windows/study/grading_strip.h"

#include <QStringList>
#include <algorithm>
#include <stdexcept>
#include <utility>

namespace orvanta {
namespace {

using std::chrono::days;
using std::chrono::hours;
using std::chrono::milliseconds;
using std::chrono::minutes;

constexpr study::Grade kGrades[] = {study::Grade::Again, study::Grade::Hard, study::Grade::Good, study::Grade::Easy};

// A card for a page never graded.
study::CardMemory NewCard(study::StudyTime now) {
  study::CardMemory card;
  card.due = now;
  return card;
}

}  // namespace

QString IntervalText(milliseconds wait) {
  // Rounds to the nearest whole unit: 100 minutes read as 2小时. Under an hour the result is held to
  // at least 1, so a page due in 20 seconds, or already overdue, reads 1分钟.
  const auto in = [wait](auto unit) { return std::chrono::round<decltype(unit)>(wait).count(); };
  if (wait < hours(1)) return QStringLiteral("%1分钟").arg(std::max<long long>(1, in(minutes(1))));
  if (wait < days(1)) return QStringLiteral("%1小时").arg(in(hours(1)));
  if (wait < days(365)) return QStringLiteral("%1天").arg(in(days(1)));
  // 511 days divided by 365 give 1.4年; 730 days give "2.0", which loses its ending and reads 2年.
  const double years = std::chrono::duration<double, std::ratio<365 * 86400>>(wait).count();
  QString text = QString::number(years, 'f', 1);
  if (text.endsWith(QStringLiteral(".0"))) text.chop(2);
  return text + QStringLiteral("年");
}

QString GradeName(study::Grade grade) {
  switch (grade) {
    case study::Grade::Again:
      return QStringLiteral("忘记");
    case study::Grade::Hard:
      return QStringLiteral("困难");
    case study::Grade::Good:
      return QStringLiteral("良好");
    case study::Grade::Easy:
      return QStringLiteral("简单");
  }
  return {};
}

GradingStrip::GradingStrip(GradingStripPorts ports, study::FsrsScheduler scheduler)
    : ports_(std::move(ports)), scheduler_(std::move(scheduler)) {
  if (!ports_.Now) throw std::invalid_argument("GradingStrip: Now must be given");
}

void GradingStrip::PageShown(std::optional<LessonPage> page) {
  page_ = std::move(page);
  shownAt_ = ports_.Now();
  graded_ = false;
  // Until a first grade the lessons look as they always did.
  if (page_ && ports_.records.Available() && ports_.records.AnyGraded()) {
    ShowIntervals();
  } else {
    ports_.view.HideStrip();
  }
}

void GradingStrip::ShowIntervals() {
  const study::StudyTime now = ports_.Now();
  // A page without a card is previewed as a new one due now, so it gets intervals as well.
  const std::array<study::CardMemory, 4> next =
      scheduler_.Preview(ports_.records.Card(*page_).value_or(NewCard(now)), now);
  QStringList parts;
  for (study::Grade grade : kGrades) {
    const int index = static_cast<int>(grade);
    // A grade's number is the key shown to the learner and, less one, its index in `next`.
    parts << QStringLiteral("%1 %2 %3").arg(index).arg(GradeName(grade), IntervalText(next[index - 1].due - now));
  }
  ports_.view.ShowStrip(parts.join(QStringLiteral(" · ")));
}

bool GradingStrip::Grade(study::Grade grade) {
  // A second key press on the same showing is refused here, before the records are touched.
  if (!page_ || graded_ || !ports_.records.Available()) return false;
  const study::StudyTime now = ports_.Now();
  // 90 seconds on screen count as 60, and a clock set back since the page appeared counts as 0,
  // not as a negative time.
  const milliseconds onScreen = std::clamp<milliseconds>(std::chrono::duration_cast<milliseconds>(now - shownAt_),
                                                         milliseconds(0), kLongestAnswer);
  // The records schedule the card as it is now (another running program may
  // have graded the page meanwhile); the strip shows their answer.
  const std::optional<study::CardMemory> card = ports_.records.KeepGrade(*page_, grade, now, onScreen);
  // `graded_` stays false on this path, so the learner can press a key again on the same showing.
  if (!card) {
    ports_.view.HideStrip();
    return false;
  }
  graded_ = true;
  ports_.view.ShowStrip(QStringLiteral("已记下 %1 · %2后复习").arg(GradeName(grade), IntervalText(card->due - now)));
  return true;
}

}  // namespace orvanta
