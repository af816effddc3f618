/*
 * Gives the tests a study database and store over a temporary folder, with fixed times to feed
 * them and a card comparison to check them. The constructor makes just the folder, so Open() must
 * come before database() or store() is used. Opening again replaces both objects, while the file
 * and the collected reasons stay, which lets a test read back what an earlier opening wrote.
 */
#include "tests/services/study/study_records.h"

#include <time.h>

#include <QDir>
#include <cstdlib>

namespace orvanta::study {

StudyRecords::StudyRecords() {
  QDir(dir_.path()).mkpath("study");
}

void StudyRecords::Open(std::chrono::milliseconds busyTimeout) {
  Close();
  database_ = std::make_unique<StudyDatabase>(StudyDatabase::Options{
      .file = file(), .busyTimeout = busyTimeout, .onUnavailable = [this](const QString& r) { reasons << r; }});
  store_ = std::make_unique<StudyStore>(*database_, scheduler_);
}

void StudyRecords::Close() {
  // The store works on the database, so it has to go first.
  store_.reset();
  database_.reset();
}

StudyTime LocalTime(const char* iso) {
  const QDateTime time = QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
  return StudyTime(std::chrono::milliseconds(time.toMSecsSinceEpoch()));
}

StudyTime UtcTime(const char* iso) {
  QDateTime time = QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
  // Keeps the clock reading and changes its zone: 09:00 becomes 09:00 UTC, 1772355600000 ms,
  // whatever zone the process is in.
  time.setTimeSpec(Qt::UTC);
  return StudyTime(std::chrono::milliseconds(time.toMSecsSinceEpoch()));
}

testing::AssertionResult SameCard(const CardMemory& a, const CardMemory& b) {
  const auto ms = [](std::optional<StudyTime> t) { return t ? t->time_since_epoch().count() : -1; };
  const auto differs = [](const char* field, auto x, auto y) {
    return testing::AssertionFailure() << field << " is " << x << ", expected " << y;
  };
  if (a.due != b.due) return differs("due", ms(a.due), ms(b.due));
  // Compared exactly, without a tolerance, so a card must come back from the file with the very
  // same numbers.
  if (a.stability != b.stability) return differs("stability", a.stability, b.stability);
  if (a.difficulty != b.difficulty) return differs("difficulty", a.difficulty, b.difficulty);
  if (a.scheduledDays != b.scheduledDays) return differs("scheduledDays", a.scheduledDays, b.scheduledDays);
  if (a.learningSteps != b.learningSteps) return differs("learningSteps", a.learningSteps, b.learningSteps);
  if (a.reps != b.reps) return differs("reps", a.reps, b.reps);
  if (a.lapses != b.lapses) return differs("lapses", a.lapses, b.lapses);
  if (a.state != b.state) return differs("state", static_cast<int>(a.state), static_cast<int>(b.state));
  if (a.lastReview != b.lastReview) return differs("lastReview", ms(a.lastReview), ms(b.lastReview));
  return testing::AssertionSuccess();
}

testing::AssertionResult SameCard(const std::optional<CardMemory>& a, const CardMemory& b) {
  return a ? SameCard(*a, b) : testing::AssertionFailure() << "no card";
}

void UseTimeZone(const char* zone) {
  ::setenv("TZ", zone, 1);
  ::tzset();
}

}  // namespace orvanta::study
