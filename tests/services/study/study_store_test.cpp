// The study records on real files: grading, the due cards, the schema
// version, two programs on one file, and files that cannot serve.
#include "services/study/study_store.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <cmath>
#include <csignal>
#include <functional>

#include "services/study/study_schema.h"
#include "services/study/study_statistics.h"
#include "tests/services/study/study_records.h"
#include "tests/support/read_only_folder.h"

namespace orvanta::study {
namespace {

using std::chrono::milliseconds;
using std::chrono::minutes;

// Their card ids are "3/kewen/2" and "3/danci/1", the form in which the raw rows and log entries
// below name them.
const LessonPage kText{"3", LessonMode::LessonText, 2};
const LessonPage kWords{"3", LessonMode::Words, 1};

// A connection of the test's own to the file, beside the store's.
class RawConnection {
 public:
  explicit RawConnection(const QString& file) {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name_);
    db.setDatabaseName(file);
    // Waits up to ten seconds for a lock instead of failing at once when the store is writing.
    db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=10000");
    db.open();
  }
  ~RawConnection() {
    // Qt wants no QSqlDatabase copy alive when a connection is removed, so the handle is fetched
    // for this statement alone; false keeps it from being opened again.
    QSqlDatabase::database(name_, false).close();
    QSqlDatabase::removeDatabase(name_);
  }
  QVariant Value(const QString& sql) {
    QSqlQuery query(QSqlDatabase::database(name_, false));
    return query.exec(sql) && query.next() ? query.value(0) : QVariant();
  }
  // Tells whether the statement ran, not whether it changed any row.
  bool Exec(const QString& sql) { return QSqlQuery(QSqlDatabase::database(name_, false)).exec(sql); }

 private:
  // The object's address keeps the names of connections alive at the same time apart.
  QString name_ = QStringLiteral("raw-%1").arg(reinterpret_cast<quintptr>(this));
};

class StudyStoreTest : public testing::Test {
 protected:
  void SetUp() override { records_.Open(); }
  StudyRecords records_;
  // Ask for the store at each use: Open() replaces it, and a kept reference would dangle.
  StudyStore& store() { return records_.store(); }
};

TEST_F(StudyStoreTest, GradingMovesTheCardOnAndLogsTheGradeWithTheStateBeforeIt) {
  const FsrsScheduler scheduler;
  const StudyTime first = UtcTime("2026-03-01T09:00:00");
  // The expected cards come from a scheduler of the test's own, each review starting from the card
  // before it, so the store must pass on both the stored card and the time unchanged.
  const CardMemory afterFirst = scheduler.Review(CardMemory{}, first, Grade::Good);
  const CardMemory afterSecond = scheduler.Review(afterFirst, afterFirst.due, Grade::Hard);

  EXPECT_TRUE(SameCard(store().GradePage(kText, Grade::Good, first, milliseconds(4200)), afterFirst));
  EXPECT_TRUE(SameCard(store().GradePage(kText, Grade::Hard, afterFirst.due, milliseconds(900)), afterSecond));

  records_.Open();  // what a second start of the program reads
  EXPECT_TRUE(SameCard(store().Card(kText), afterSecond));
  EXPECT_TRUE(SameCard(store().Card(kWords), CardMemory{})) << "a page never graded is a new card";
  // Each entry carries the state the card had before the grade: New for the first, and what the
  // first grade left for the second.
  const std::vector<ReviewLogEntry> expected = {{"3/kewen/2", first, Grade::Good, CardState::New, 4200},
                                                {"3/kewen/2", afterFirst.due, Grade::Hard, afterFirst.state, 900}};
  EXPECT_EQ(store().ReviewLog(), expected);
  EXPECT_TRUE(records_.reasons.isEmpty());
}

TEST_F(StudyStoreTest, OnlyLessonTextAndWordPagesAreGraded) {
  EXPECT_FALSE(store().GradePage({"3", LessonMode::FullText, 0}, Grade::Good, UtcTime("2026-03-01T09:00:00"), {}));
  // A folder with a separator would give the card id "3/x/danci/1", which cannot be read back into
  // a page.
  EXPECT_FALSE(store().GradePage({"3/x", LessonMode::Words, 1}, Grade::Good, UtcTime("2026-03-01T09:00:00"), {}));
  EXPECT_TRUE(store().ReviewLog().empty());
  // A refused page is not a fault of the records, so the store goes on serving.
  EXPECT_TRUE(store().Available());
}

// A clock gone wild grades nothing: a card due in 20000 or, past an
// overflow, in the distant past would be offered wrongly for ever.
TEST_F(StudyStoreTest, GradeAtATimeOutsideTheRecordsIsRefused) {
  // The largest time would overflow once an interval is added, kEndOfStudyTimes is itself already
  // outside, and the last one lies before 1970, at a negative count.
  for (const StudyTime wild : {StudyTime::max(), kEndOfStudyTimes, UtcTime("1969-12-31T23:00:00")})
    EXPECT_FALSE(store().GradePage(kText, Grade::Good, wild, {}));
  EXPECT_TRUE(store().ReviewLog().empty());
  EXPECT_TRUE(store().AllCards().empty());
  EXPECT_TRUE(store().Available());
}

TEST_F(StudyStoreTest, DueCardsComeMostOverdueFirst) {
  const StudyTime start = UtcTime("2026-03-01T09:00:00");
  // Graded one minute apart, each is due its step later: the first graded is
  // the most overdue.
  const std::vector<LessonPage> pages = {
      {"2", LessonMode::Words, 3}, {"1", LessonMode::LessonText, 1}, {"3", LessonMode::LessonText, 2}};
  std::vector<StudyTime> dues;
  // The optional is read without a check, so a refused grade here would be undefined behaviour;
  // all three pages can be graded.
  for (std::size_t i = 0; i < pages.size(); ++i)
    dues.push_back(store().GradePage(pages[i], Grade::Again, start + minutes(i), {})->due);

  // The limit is the second card's own due time: a card due exactly then is included and the
  // third, due a minute later, is not.
  const auto due = store().CardsDueBy(dues[1]);
  ASSERT_EQ(due.size(), 2u);
  // Folder 2 comes before folder 1, so an answer sorted by card id would fail.
  EXPECT_EQ(due[0].cardId, "2/danci/3");
  EXPECT_EQ(due[1].cardId, "1/kewen/1");
  EXPECT_EQ(due[1].memory.due, dues[1]);
  EXPECT_EQ(store().AllCards().size(), 3u);
  EXPECT_TRUE(store().CardsDueBy(start).empty());
}

TEST_F(StudyStoreTest, PageViewIsKeptFromItsStartAndGetsItsSecondsWhenLeft) {
  // The full text, page 0, can be viewed and logged although it cannot be graded.
  const auto view = store().StartPageView({"2", LessonMode::FullText, 0}, UtcTime("2026-03-01T09:00:00"));
  ASSERT_TRUE(view);
  RawConnection raw(records_.file());
  // Read over a second connection, which sees the row only once the store has committed it. "open"
  // stands for seconds that are still NULL.
  EXPECT_EQ(raw.Value("SELECT folder || ' ' || kind || ' ' || page || ' ' || IFNULL(seconds, 'open') FROM page_views"),
            "2 quanwen 0 open");
  store().FinishPageView(*view, std::chrono::seconds(95));
  EXPECT_EQ(raw.Value("SELECT seconds FROM page_views"), 95);
}

TEST_F(StudyStoreTest, NewFileIsInWriteAheadLoggingAtTheSchemaVersion) {
  RawConnection raw(records_.file());
  EXPECT_EQ(raw.Value("PRAGMA journal_mode"), "wal");
  // The version is the number of schema steps, so adding a step moves this expectation along with
  // it.
  EXPECT_EQ(raw.Value("PRAGMA user_version"), static_cast<int>(StudySchemaSteps().size()));
}

// A program started while another writes (a long import) opens the records
// without waiting for the write lock, and reads them.
TEST_F(StudyStoreTest, RecordsOpenAndReadWhileAnotherProgramWrites) {
  ASSERT_TRUE(store().GradePage(kText, Grade::Good, UtcTime("2026-03-01T09:00:00"), {}));
  records_.Close();
  RawConnection other(records_.file());
  // Takes the write lock and keeps it. The delete is never committed, so closing the connection at
  // the end of the test rolls it back.
  ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));
  ASSERT_TRUE(other.Exec("DELETE FROM cards"));
  // With so short a timeout, an opening that needed the write lock would soon fail and be told in
  // reasons.
  records_.Open(milliseconds(300));
  EXPECT_TRUE(store().Available()) << records_.reasons.join('\n').toStdString();
  EXPECT_EQ(store().AllCards().size(), 1u) << "what the writer has not committed is not read";
  EXPECT_EQ(store().ReviewLog().size(), 1u);
}

// A file of the first schema version, with a learner's records in it, as a
// program before the takes left it.
TEST_F(StudyStoreTest, FileOfTheFirstVersionGainsTheTakesAndKeepsItsRecords) {
  records_.Close();
  // The -wal and -shm files must go too: a log left behind belongs to the deleted database, not to
  // the new one of the same name.
  for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(records_.file() + suffix);
  {
    // The tables are written out here rather than taken from StudySchemaSteps(), which pins the
    // old layout. The block closes this connection before the store opens the file.
    RawConnection old(records_.file());
    for (const char* statement :
         {"CREATE TABLE page_views (id INTEGER PRIMARY KEY, folder TEXT NOT NULL, kind TEXT NOT NULL,"
          " page INTEGER NOT NULL, start_ms INTEGER NOT NULL, seconds INTEGER)",
          "CREATE TABLE cards (card_id TEXT PRIMARY KEY, due_ms INTEGER NOT NULL, stability REAL NOT NULL,"
          " difficulty REAL NOT NULL, scheduled_days INTEGER NOT NULL, learning_steps INTEGER NOT NULL,"
          " reps INTEGER NOT NULL, lapses INTEGER NOT NULL, state INTEGER NOT NULL, last_review_ms INTEGER)",
          "CREATE TABLE review_log (id INTEGER PRIMARY KEY, card_id TEXT NOT NULL, review_ms INTEGER NOT NULL,"
          " rating INTEGER NOT NULL, state INTEGER NOT NULL, duration_ms INTEGER NOT NULL)",
          "INSERT INTO page_views VALUES (1, '3', 'kewen', 2, 1772355600000, 40)",
          "INSERT INTO cards VALUES ('3/kewen/2', 1772356200000, 2.3, 5.1, 0, 1, 1, 0, 1, 1772355600000)",
          "INSERT INTO review_log VALUES (1, '3/kewen/2', 1772355600000, 3, 0, 0)", "PRAGMA user_version = 1"})
      ASSERT_TRUE(old.Exec(statement)) << statement;
  }
  // Opening brings the file from version 1 up to the current one; the checks below look for both
  // the new table and the old rows.
  records_.Open();
  ASSERT_TRUE(store().Available()) << records_.reasons.join('\n').toStdString();
  EXPECT_TRUE(store().LogTake(kWords, UtcTime("2026-03-01T09:05:00"), milliseconds(4250)));

  RawConnection raw(records_.file());
  EXPECT_EQ(raw.Value("PRAGMA user_version"), static_cast<int>(StudySchemaSteps().size()));
  // 1772355900000 is 09:05 UTC, five minutes after the page view inserted above.
  EXPECT_EQ(raw.Value("SELECT folder || ' ' || kind || ' ' || page || ' ' || made_ms || ' ' || length_ms FROM takes"),
            "3 danci 1 1772355900000 4250");
  EXPECT_EQ(raw.Value("SELECT seconds FROM page_views WHERE id = 1"), 40);
  EXPECT_EQ(store().ReviewLog().size(), 1u);
  EXPECT_EQ(store().Card(kText).reps, 1);
  EXPECT_TRUE(records_.reasons.isEmpty());
}

// A file of the second schema version, with a take in it, as a program
// before the takes' intonation left it.
TEST_F(StudyStoreTest, FileOfTheSecondVersionGainsTheTakesPitchAndKeepsItsTakes) {
  records_.Close();
  for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(records_.file() + suffix);
  {
    RawConnection old(records_.file());
    // Runs just the first two steps, which leaves the file as version 2 had it. The version number
    // is set by hand below, since the statements are run outside StudyDatabase.
    for (std::size_t step = 0; step < 2; ++step)
      for (const QString& statement : StudySchemaSteps()[step])
        ASSERT_TRUE(old.Exec(statement)) << qPrintable(statement);
    // Six values, because the takes table has no pitch column yet at this version.
    ASSERT_TRUE(old.Exec("INSERT INTO takes VALUES (1, '3', 'danci', 1, 1772355900000, 4250)"));
    ASSERT_TRUE(old.Exec("PRAGMA user_version = 2"));
  }
  records_.Open();
  ASSERT_TRUE(store().Available()) << records_.reasons.join('\n').toStdString();
  RawConnection raw(records_.file());
  EXPECT_EQ(raw.Value("PRAGMA user_version"), static_cast<int>(StudySchemaSteps().size()));
  EXPECT_EQ(raw.Value("SELECT COUNT(*) FROM takes WHERE length_ms = 4250 AND pitch_semitones IS NULL"), 1);
  // 09:05 UTC is the made time of the old take, so a take logged before the upgrade can still be
  // given its figure.
  EXPECT_TRUE(store().SetTakePitchFigure(kWords, UtcTime("2026-03-01T09:05:00"), 1.25));
  EXPECT_EQ(raw.Value("SELECT pitch_semitones FROM takes WHERE id = 1"), 1.25);
}

TEST_F(StudyStoreTest, TakesPitchFigureGoesToThatTakeOnly) {
  const StudyTime made = UtcTime("2026-03-01T09:05:00");
  // The second take shares the first one's moment and the third its page, so matching on either
  // alone would hit a wrong row.
  ASSERT_TRUE(store().LogTake(kWords, made, milliseconds(4250)));
  ASSERT_TRUE(store().LogTake(kText, made, milliseconds(3000)));
  ASSERT_TRUE(store().LogTake(kWords, made + minutes(1), milliseconds(2000)));
  EXPECT_TRUE(store().SetTakePitchFigure(kWords, made, 2.5));
  // One millisecond off finds nothing. These refusals return false and neither report a reason nor
  // make the records unavailable.
  EXPECT_FALSE(store().SetTakePitchFigure(kWords, made + milliseconds(1), 1)) << "no take at that moment";
  EXPECT_FALSE(store().SetTakePitchFigure({"4", LessonMode::Words, 1}, made, 1)) << "no take on that page";
  EXPECT_FALSE(store().SetTakePitchFigure(kText, made, std::nan(""))) << "no figure";
  EXPECT_TRUE(store().Available());
  EXPECT_TRUE(records_.reasons.isEmpty());
  RawConnection raw(records_.file());
  // One mark for each take in id order: the first has its figure and the other two are still NULL.
  EXPECT_EQ(raw.Value("SELECT group_concat(ifnull(pitch_semitones, '-'), ' ') FROM (SELECT * FROM takes ORDER BY id)"),
            "2.5 - -");
}

// Two programs at once, each a process of its own, each grading and
// logging its own pages.
TEST_F(StudyStoreTest, TwoProgramsWritingAtOnceKeepEveryRecord) {
  // Closed before forking, because an SQLite connection must not be used across a fork; each child
  // opens its own.
  records_.Close();
  constexpr int kEach = 150;
  std::vector<pid_t> programs;
  for (int program = 0; program < 2; ++program) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      bool failed = false;
      {
        // The inner block destroys the store and closes the database before _exit(), which runs no
        // destructors. The long timeout lets each program wait for the other's writes instead of
        // giving up.
        StudyDatabase database({.file = records_.file(),
                                .busyTimeout = std::chrono::seconds(30),
                                .onUnavailable = [&](const QString&) { failed = true; }});
        const FsrsScheduler scheduler;
        StudyStore store(database, scheduler);
        const StudyTime start = UtcTime("2026-03-01T09:00:00");
        for (int i = 0; i < kEach && !failed; ++i) {
          // The program's number is the folder, so the two never grade the same card and 300
          // different cards must result.
          const LessonPage page{QString::number(program), LessonMode::LessonText, i + 1};
          const auto view = store.StartPageView(page, start + minutes(i));
          store.GradePage(page, Grade::Good, start + minutes(i), milliseconds(100));
          if (view) store.FinishPageView(*view, std::chrono::seconds(30));
        }
      }
      ::_exit(failed ? 1 : 0);
    }
    programs.push_back(pid);
  }
  for (const pid_t pid : programs) {
    int status = 0;
    // Both programs have to be over before the file is checked, or the counts would be taken in
    // the middle of their writing.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a program found the records unavailable";
  }
  RawConnection raw(records_.file());
  EXPECT_EQ(raw.Value("PRAGMA integrity_check"), "ok");
  EXPECT_EQ(raw.Value("SELECT COUNT(*) FROM review_log"), 2 * kEach);
  EXPECT_EQ(raw.Value("SELECT COUNT(*) FROM cards"), 2 * kEach);
  // Counts finished views, so a view whose seconds were lost in the contention would be missing
  // here.
  EXPECT_EQ(raw.Value("SELECT COUNT(*) FROM page_views WHERE seconds = 30"), 2 * kEach);
}

QByteArray Bytes(const QString& path) {
  QFile file(path);
  // A file that cannot be opened reads as empty.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every operation on unavailable records does nothing and reads nothing.
void ExpectEveryOperationDoesNothing(StudyRecords& records) {
  StudyStore& store = records.store();
  const StudyTime now = UtcTime("2026-03-02T09:00:00");
  EXPECT_FALSE(store.Available());
  EXPECT_FALSE(store.StartPageView(kText, now));
  // It returns nothing to check, but a second report from it would show in the size of reasons,
  // which the callers test afterwards.
  store.FinishPageView(1, std::chrono::seconds(5));
  EXPECT_FALSE(store.GradePage(kText, Grade::Good, now, {}));
  EXPECT_TRUE(SameCard(store.Card(kText), CardMemory{}));
  EXPECT_TRUE(store.CardsDueBy(now).empty());
  EXPECT_TRUE(store.AllCards().empty());
  EXPECT_TRUE(store.ReviewLog().empty());
  EXPECT_FALSE(store.ImportReviewLog({{"1/kewen/1", now, Grade::Good, CardState::New, 0}}));
  EXPECT_FALSE(ReadStudyStatistics(records.database(), now));
}

// One way to make the records unusable, run as a case of its own under its name.
struct Fault {
  const char* name;
  // Spoils the closed records; what it returns holds the fault until the
  // test ends, nothing where the fault cannot be made here.
  std::function<std::shared_ptr<void>(StudyRecords&)> make;
};

void PrintTo(const Fault& fault, std::ostream* os) {
  *os << fault.name;
}

class UnavailableRecordsTest : public testing::TestWithParam<Fault> {};

TEST_P(UnavailableRecordsTest, AreToldOnceAndLeaveTheFileAsItWas) {
  StudyRecords records;
  records.Open();
  ASSERT_TRUE(records.store().GradePage(kText, Grade::Good, UtcTime("2026-03-01T09:00:00"), {}));
  records.Close();
  // Held to the end of the test and released before records is, as it is declared later. The
  // shared pointer remembers how to destroy what it was made from, although its type is void.
  const std::shared_ptr<void> fault = GetParam().make(records);
  if (!fault) GTEST_SKIP() << "this fault cannot be made here";
  // Taken after the fault is made, so damage done by the fault itself is part of what must stay
  // unchanged.
  const QByteArray before = Bytes(records.file());

  // The short timeout keeps the case with a held lock from waiting the default three seconds.
  records.Open(milliseconds(300));
  ExpectEveryOperationDoesNothing(records);
  EXPECT_EQ(records.reasons.size(), 1) << records.reasons.join('\n').toStdString();
  // value(0) gives an empty string when nothing was reported, so the check fails instead of
  // reading past the list.
  EXPECT_TRUE(records.reasons.value(0).startsWith(records.file())) << records.reasons.value(0).toStdString();
  records.Close();
  EXPECT_EQ(Bytes(records.file()), before) << "the learner's records are kept as they were";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, UnavailableRecordsTest,
    testing::Values(Fault{"DamagedHeader",
                          [](StudyRecords& records) -> std::shared_ptr<void> {
                            // ReadWrite does not cut the file short: the 26 bytes written replace
                            // the start, where SQLite keeps its 16-byte signature, and the rest
                            // stays.
                            QFile file(records.file());
                            if (!file.open(QIODevice::ReadWrite)) return nullptr;
                            file.write("this is no database at all");
                            // Nothing has to be held or undone here; any pointer that is not null
                            // says the fault was made.
                            return std::make_shared<int>();
                          }},
                    Fault{"ReadOnlyFolder",
                          [](StudyRecords& records) -> std::shared_ptr<void> {
                            auto folder = std::make_shared<ReadOnlyFolder>(records.folder());
                            // Null when the folder did not become read-only, which skips the test.
                            return folder->IsReadOnly() ? folder : nullptr;
                          }},
                    Fault{"HeldByAnotherProgram",
                          [](StudyRecords& records) -> std::shared_ptr<void> {
                            auto other = std::make_shared<RawConnection>(records.file());
                            // In write-ahead logging a plain write transaction still lets others
                            // read, as the test with BEGIN IMMEDIATE relies on. The exclusive
                            // locking mode is what shuts readers out as well.
                            const bool held = other->Exec("PRAGMA locking_mode = EXCLUSIVE") &&
                                              other->Exec("BEGIN EXCLUSIVE") && other->Exec("DELETE FROM page_views");
                            return held ? other : nullptr;
                          }},
                    Fault{"MadeByANewerProgram",
                          [](StudyRecords& records) -> std::shared_ptr<void> {
                            // The temporary connection closes at the end of the statement, so no
                            // lock is left. One more than the number of steps is a version this
                            // program has no step for.
                            RawConnection(records.file())
                                .Exec(QStringLiteral("PRAGMA user_version = %1").arg(StudySchemaSteps().size() + 1));
                            return std::make_shared<int>();
                          }}),
    [](const auto& info) { return std::string(info.param.name); });

// A full disk, as a file-size limit: the write that does not fit fails as
// one on a full disk does. The limit and the signal it sends hold only
// until the test ends.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    // Ignored before the limit is set: by default the signal ends the process, while ignored it
    // lets the write fail with an error the store can handle.
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    // Lowers the soft limit alone; the hard limit stays, so the destructor may raise the soft one
    // again without privileges.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    // Put back last, once no write can run into the limit any more.
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit old_{};
  void (*previous_)(int) = nullptr;
};

TEST_F(StudyStoreTest, FullDiskIsToldOnceAndEarlierGradesStay) {
  const StudyTime start = UtcTime("2026-03-01T09:00:00");
  // Graded while there is still room; this is the extra one in graded + 1 below.
  ASSERT_TRUE(store().GradePage(kText, Grade::Good, start, {}));
  int graded = 0;
  {
    // Room for the shared-memory index (32 KiB) and a few more pages.
    const FileSizeLimit limit(64 * 1024);
    // The folder names of over 200 characters fill the file quickly. The loop stops at the first
    // grade that makes the records unavailable, and graded counts just those that were reported as
    // kept.
    for (int page = 1; page <= 500 && store().Available(); ++page)
      if (store().GradePage({QString(200, u'x') + QString::number(page), LessonMode::Words, page}, Grade::Good, start,
                            {}))
        ++graded;
  }
  ASSERT_FALSE(store().Available()) << "500 grades fitted into 64 KiB";
  // The limit is already lifted here, yet the store must stay out of use until the records are
  // opened again.
  ExpectEveryOperationDoesNothing(records_);
  EXPECT_EQ(records_.reasons.size(), 1);

  records_.Open();
  EXPECT_TRUE(store().Available()) << "with room again, the records serve";
  // Exactly the grades reported as kept, plus the first one: the failed grade must not have left a
  // log entry behind.
  EXPECT_EQ(store().ReviewLog().size(), static_cast<std::size_t>(graded + 1));
  RawConnection raw(records_.file());
  EXPECT_EQ(raw.Value("PRAGMA integrity_check"), "ok");
}

}  // namespace
}  // namespace orvanta::study
