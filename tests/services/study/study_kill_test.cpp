// A program killed (kill -9) at any moment while it grades and logs pages
// leaves a sound file and loses at most the page on screen: a child process
// grades and logs in a loop, telling the test each step the records hold,
// and is killed at 200 random moments.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <csignal>
#include <random>
#include <thread>

#include "services/study/study_store.h"
#include "tests/services/study/study_records.h"

namespace orvanta::study {
namespace {

using std::chrono::milliseconds;

// Grades and logs until killed, writing "view ID", "graded" and "left ID"
// to `out` once each step is committed.
[[noreturn]] void GradeAndLogForever(const QString& file, int out) {
  // The empty onUnavailable means no one is called when the records fail; the loop finds out by
  // asking Available() before each page.
  StudyDatabase database({.file = file, .busyTimeout = std::chrono::seconds(30), .onUnavailable = {}});
  const FsrsScheduler scheduler;
  StudyStore store(database, scheduler);
  const auto say = [&](const QByteArray& line) {
    // A bare write() puts the line straight into the pipe, where it outlives the child, while a
    // buffered line would die with it. _exit() ends the forked copy without running the test
    // program's own cleanup.
    if (::write(out, line.constData(), static_cast<std::size_t>(line.size())) != line.size()) ::_exit(3);
  };
  StudyTime now = UtcTime("2026-03-01T09:00:00");
  for (int step = 0;; ++step) {
    if (!database.Available()) ::_exit(2);
    // Folder, mode and page repeat every 30 steps, so cards are graded again and again. Step 7
    // gives folder "2", Words, page 3 and, below, grade 4.
    const LessonPage page{QString::number(step % 3 + 1), step % 2 ? LessonMode::Words : LessonMode::LessonText,
                          step % 5 + 1};
    now += std::chrono::minutes(1);
    const auto view = store.StartPageView(page, now);
    // Told after the store has returned, so a kill in between leaves the records one step ahead of
    // the telling, never behind it.
    if (view) say("view " + QByteArray::number(*view) + '\n');
    if (store.GradePage(page, Grade(step % 4 + 1), now, milliseconds(1500))) say("graded\n");
    if (view) {
      store.FinishPageView(*view, std::chrono::seconds(20));
      say("left " + QByteArray::number(*view) + '\n');
    }
  }
}

QByteArray ReadToEnd(int fd) {
  QByteArray all;
  char buffer[4096];
  // Ends when read() returns 0, which needs every write end closed: the parent must have closed
  // its copy and the child must be dead.
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) all.append(buffer, n);
  return all;
}

struct Told {
  QStringList viewed, left;
  int graded = 0;
};

// The lines the child finished before it was killed.
Told Parse(const QByteArray& said) {
  Told told;
  // A line cut short by the kill is dropped: "view 12\nvie" keeps "view 12". Without any newline
  // lastIndexOf() is -1 and nothing is kept.
  const QList<QByteArray> lines = said.left(said.lastIndexOf('\n') + 1).split('\n');
  for (const QByteArray& line : lines) {
    if (line.startsWith("view ")) told.viewed << QString::fromLatin1(line.mid(5));
    if (line.startsWith("left ")) told.left << QString::fromLatin1(line.mid(5));
    if (line == "graded") ++told.graded;
  }
  return told;
}

// The connection name is fixed, so one object may live at a time. Each round's object is gone
// before the next fork, as an SQLite connection must not be carried into a child.
class Records {
 public:
  explicit Records(const QString& file) {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", kName);
    db.setDatabaseName(file);
    db.open();
  }
  ~Records() {
    QSqlDatabase::database(kName, false).close();
    QSqlDatabase::removeDatabase(kName);
  }
  QVariant Value(const QString& sql) {
    QSqlQuery query(QSqlDatabase::database(kName, false));
    // A failed query gives an invalid value that toInt() turns into 0, which suits a round killed
    // before the tables were made.
    return query.exec(sql) && query.next() ? query.value(0) : QVariant();
  }

 private:
  static constexpr char kName[] = "kill-test";
};

TEST(StudyKillTest, KilledAtRandomMomentsTheFileStaysSoundAndKeepsAllButThePageOnScreen) {
  StudyRecords records;
  const unsigned seed = std::random_device()();
  std::mt19937 random(seed);
  // Up to 30 ms, starting at 0 so that kills also fall while the child is still opening the file.
  std::uniform_int_distribution<int> killAfterUs(0, 30000);
  // The file is kept over all rounds, so these two carry what earlier rounds left in it.
  int loggedGrades = 0;
  qint64 lastView = 0;
  for (int kill = 1; kill <= 200; ++kill) {
    SCOPED_TRACE(testing::Message() << "kill " << kill << " (random seed " << seed << ")");
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      GradeAndLogForever(records.file(), pipeFds[1]);
    }
    ::close(pipeFds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(killAfterUs(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // An exit code of 2 means the child found the records unavailable, 3 that it could not write
    // to the pipe.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with " << WEXITSTATUS(status);
    const Told told = Parse(ReadToEnd(pipeFds[0]));
    ::close(pipeFds[0]);

    Records db(records.file());
    ASSERT_EQ(db.Value("PRAGMA integrity_check"), "ok");
    // A step the child committed but was killed before telling is there
    // too; what it told must be.
    const auto count = [&](const QString& where, const QStringList& ids) {
      // With no ids the list is empty; SQLite accepts "IN ()" and counts 0.
      return db
          .Value(QStringLiteral("SELECT COUNT(*) FROM page_views WHERE %1 AND id IN (%2)").arg(where, ids.join(',')))
          .toInt();
    };
    EXPECT_EQ(count("1", told.viewed), told.viewed.size());
    EXPECT_EQ(count("seconds IS NOT NULL", told.left), told.left.size());
    // Rows up to lastView are left out because each earlier kill may have left an open view of its
    // own.
    EXPECT_LE(
        db.Value(QStringLiteral("SELECT COUNT(*) FROM page_views WHERE id > %1 AND seconds IS NULL").arg(lastView))
            .toInt(),
        1)
        << "only the page on screen lacks its time";
    lastView = db.Value("SELECT IFNULL(MAX(id), 0) FROM page_views").toLongLong();
    EXPECT_EQ(db.Value("SELECT COUNT(*) FROM cards WHERE reps !="
                       " (SELECT COUNT(*) FROM review_log WHERE review_log.card_id = cards.card_id)")
                  .toInt(),
              0)
        << "a card moved on without its grade in the log, or the other way round";
    const int grades = db.Value("SELECT COUNT(*) FROM review_log").toInt();
    // With 40 grades logged before and 7 told, 47 or 48 must be there: at most one was committed
    // and not yet told.
    EXPECT_GE(grades, loggedGrades + told.graded) << "a grade the child had committed is lost";
    EXPECT_LE(grades, loggedGrades + told.graded + 1);
    loggedGrades = grades;
  }
}

}  // namespace
}  // namespace orvanta::study
