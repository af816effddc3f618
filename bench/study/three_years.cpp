/*
 * Fills a study database with repeatable made-up use: first the page views, written straight as
 * SQL rows, then the card reviews, which a scheduler plays forward in memory before the store
 * imports them in one call. Both parts draw from one seeded generator, so a draw added to the
 * first changes the grades of the second.
 */
#include "bench/study/three_years.h"

#include <random>

#include "services/study/study_database.h"
#include "services/study/study_store.h"

namespace orvanta::study {
namespace {

constexpr int kDays = 3 * 365;
constexpr int kViewsPerDay = 92;
constexpr int kCards = 20000;
constexpr int kCourses = 40;

// Maps 0 to 19999 onto distinct pages: 40 courses, two modes, pages 1 to 250. Card 85 gives folder
// "6" (85 % 40 + 1), and 85 / 40 = 2 is even, so LessonText, page 2.
LessonPage PageOf(int card) {
  return {QString::number(card % kCourses + 1), card / kCourses % 2 ? LessonMode::Words : LessonMode::LessonText,
          card / kCourses / 2 + 1};
}

}  // namespace

bool MakeThreeYearsOfStudy(const QString& file, StudyTime end) {
  using std::chrono::days;
  using std::chrono::minutes;
  StudyDatabase database({.file = file, .busyTimeout = std::chrono::seconds(10), .onUnavailable = {}});
  std::mt19937 random(26);
  const StudyTime first = end - days(kDays);
  // The page views, in one transaction: an evening session a day.
  const bool viewed = database.Write([&](StudySql& sql) {
    for (int day = 0; day < kDays; ++day)
      for (int i = 0; i < kViewsPerDay; ++i) {
        const LessonPage page = PageOf(static_cast<int>(random() % kCards));
        const StudyTime start = first + days(day) + std::chrono::hours(19) + minutes(i);
        if (!sql.Run(QStringLiteral("INSERT INTO page_views (folder, kind, page, start_ms, seconds)"
                                    " VALUES (?, ?, ?, ?, ?)"),
                     {page.courseFolder, ModeName(page.mode), page.page,
                      static_cast<qint64>(start.time_since_epoch().count()), static_cast<int>(20 + random() % 200)}))
          return false;
      }
    return true;
  });
  // Each card first graded on a day of its own, then reviewed when due
  // until the end, with the grades a learner gives.
  const FsrsScheduler scheduler;
  std::vector<ReviewLogEntry> log;
  for (int card = 0; card < kCards; ++card) {
    CardMemory memory;
    // Integer division spreads the first grades evenly: cards 0 to 18 start on day 0, card 19 on
    // day 1, card 19999 on day 1094.
    StudyTime at = first + days(card * kDays / kCards) + std::chrono::hours(20);
    while (at < end) {
      const Grade grade =
          std::array{Grade::Again, Grade::Hard, Grade::Good, Grade::Good, Grade::Good, Grade::Easy}[random() % 6];
      // Logs the state from before the review, so it must precede the update of `memory`.
      log.push_back({PageOf(card).CardId(), at, grade, memory.state, 8000});
      memory = scheduler.Review(memory, at, grade);
      // At least a minute passes between reviews, so the loop ends even if a card is due at once.
      at = std::max(memory.due, at + minutes(1));
    }
  }
  StudyStore store(database, scheduler);
  return viewed && store.ImportReviewLog(log).has_value();
}

}  // namespace orvanta::study
