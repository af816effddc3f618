// orvanta-study as a command, on records files of the test's own.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "services/study/review_replay.h"
#include "services/study/study_store.h"
#include "tests/support/read_only_folder.h"
#include "tests/tools/study/study_command_run.h"

namespace orvanta::study {
namespace {

// Runs the built study command on records files in temporary folders and checks what a user or
// script would see: exit code, output and error text. Most tests import a small review log first
// and then query it with due, export or stats; some open the records directly, to add takes, to
// hold a lock or to age the file. Exit code 1 stands for an import file with a bad row, 2 for a
// call or records file the command cannot work with. The last tests cover the default records
// location and a table of failing calls.
const QByteArray kHeader = "card_id,review_time,review_rating,review_state,review_duration\n";
// Two cards, the file out of time order: the first card's grades come last
// to first.
const QByteArray kLog = kHeader +
                        "3/kewen/2,1669800000000,3,1,4000\n"
                        "1/danci/1,1669725000000,1,0,3000\n"
                        "3/kewen/2,1669725000000,3,0,5000\n";

class StudyCommandTest : public testing::Test {
 protected:
  QString Write(const QString& name, const QByteArray& bytes) { return WriteTestFile(dir_, name, bytes); }
  // Puts --db before the command's own arguments, so a test using this helper does not touch the
  // user's records.
  CommandRun Study(QStringList arguments) { return RunStudyCommand(QStringList{"--db", db_} + arguments); }

  QTemporaryDir dir_;
  // Initialised from dir_, which must therefore stay declared above it. The fixture does not
  // create the records folder; the first opening of the file has to.
  QString db_ = dir_.filePath("records/study.sqlite");
};

TEST_F(StudyCommandTest, ImportedReviewsAreReplayedInTimeOrderAndListedAsJson) {
  const CommandRun imported = Study({"import", Write("log.csv", kLog)});
  EXPECT_EQ(imported.exitCode, 0) << imported.err.toStdString();
  EXPECT_EQ(imported.out, "3 reviews imported, 0 held already; 2 cards\n");

  // The expected memory comes from replaying the same log in this process with a default
  // scheduler, so the test compares the command with the library and holds no copied figures for
  // stability and difficulty.
  const auto expected = ReplayReviews(ParseReviewLogCsv(kLog).entries, FsrsScheduler());
  const CommandRun due = Study({"due", "--all", "--json"});
  EXPECT_EQ(due.exitCode, 0);
  const QJsonArray cards = QJsonDocument::fromJson(due.out.toUtf8()).array();
  ASSERT_EQ(cards.size(), 2) << due.out.toStdString();
  // Most overdue first: the words card's step ended long before the other's
  // review date.
  EXPECT_EQ(cards[0]["card_id"], "1/danci/1");
  // The card was graded 1 at 1669725000000, which is 12:30:00 UTC on 29 November 2022, and is due
  // one minute later.
  EXPECT_EQ(cards[0]["due"], "2022-11-29T12:31:00.000Z");
  EXPECT_EQ(cards[0]["state"], "learning");
  const CardMemory& text = expected.at("3/kewen/2");
  EXPECT_EQ(cards[1]["card_id"], "3/kewen/2");
  EXPECT_EQ(cards[1]["state"], "review");
  EXPECT_EQ(cards[1]["due"],
            QDateTime::fromMSecsSinceEpoch(text.due.time_since_epoch().count(), Qt::UTC).toString(Qt::ISODateWithMs));
  EXPECT_DOUBLE_EQ(cards[1]["stability"].toDouble(), text.stability);
  EXPECT_DOUBLE_EQ(cards[1]["difficulty"].toDouble(), text.difficulty);
}

TEST_F(StudyCommandTest, DueAtADayListsWhatIsDueByTheEndOfIt) {
  ASSERT_EQ(Study({"import", Write("log.csv", kLog)}).exitCode, 0);
  // The day before the first grade in the log, so neither card can be due yet.
  const CommandRun before = Study({"due", "--at", "2022-11-28", "--json"});
  EXPECT_EQ(before.out, "[]\n");
  const CommandRun onTheDay = Study({"due", "--at", "2022-11-29"});
  EXPECT_EQ(onTheDay.exitCode, 0);
  EXPECT_TRUE(onTheDay.out.startsWith("1/danci/1  due 2022-11-29T12:31:00.000Z")) << onTheDay.out.toStdString();
  // Only the words card is listed. The other one was graded again on 30 November at 09:20 UTC, and
  // its due date follows from that last grade, so it falls after the day asked for.
  EXPECT_TRUE(onTheDay.out.endsWith("\n1 card\n")) << onTheDay.out.toStdString();
  // Without --at the present moment counts, which lies years after both due dates.
  EXPECT_EQ(QJsonDocument::fromJson(Study({"due", "--json"}).out.toUtf8()).array().size(), 2) << "both are due now";
}

TEST_F(StudyCommandTest, ExportGivesTheLogInTimeOrderAndImportsBackAsHeld) {
  ASSERT_EQ(Study({"import", Write("log.csv", kLog)}).exitCode, 0);
  const QString out = dir_.filePath("out.csv");
  EXPECT_EQ(Study({"export", out}).exitCode, 0);
  QFile file(out);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray exported = file.readAll();
  // Two reviews share the time 1669725000000; 1/danci/1 comes first of them here, as it does in
  // kLog.
  EXPECT_EQ(exported, kHeader +
                          "1/danci/1,1669725000000,1,0,3000\n"
                          "3/kewen/2,1669725000000,3,0,5000\n"
                          "3/kewen/2,1669800000000,3,1,4000\n");
  EXPECT_EQ(Study({"export", "-"}).out.toUtf8(), exported);
  // Every row is already in the records, so importing the export adds nothing, and the count of
  // cards stays at 2.
  EXPECT_EQ(Study({"import", out}).out, "0 reviews imported, 3 held already; 2 cards\n");
}

// Course folders that are awkward but can be folders: each stays a course
// of its own through export and import, quoted where it must be.
TEST_F(StudyCommandTest, ExportThenImportGivesBackTheSameRecords) {
  // The rows are already in time order and quoted only where a leading space, a comma or a quote
  // mark calls for it, so the export can be compared byte for byte. The folders "1", " 1" and "1 "
  // differ only in spaces and must not be merged. The last row grades the first card again, which
  // makes nine reviews of eight cards.
  const QByteArray log = kHeader +
                         "1/kewen/1,1669725000000,3,0,100\n"
                         "\" 1/kewen/1\",1669725001000,1,0,100\n"
                         "1 /kewen/1,1669725002000,2,0,100\n"
                         "\"a,b/danci/2\",1669725003000,4,0,100\n"
                         "\"say \"\"hi\"\"/kewen/3\",1669725004000,3,0,100\n"
                         "第二课/kewen/32767,1669725005000,3,0,100\n"
                         "한국어 1/danci/1,1669725006000,3,0,100\n"
                         "\"  /kewen/1\",1669725007000,3,0,100\n"
                         "1/kewen/1,1669725600000,3,1,100\n";
  ASSERT_EQ(Study({"import", Write("log.csv", log)}).exitCode, 0);
  const CommandRun exported = Study({"export", "-"});
  EXPECT_EQ(exported.exitCode, 0);
  EXPECT_EQ(exported.out.toStdString(), log.toStdString());

  // A second, empty records file: importing into the first would find every review held already
  // and prove nothing about the exported text.
  const QString again = dir_.filePath("again.sqlite");
  const CommandRun imported = RunStudyCommand({"--db", again, "import", Write("exported.csv", exported.out.toUtf8())});
  EXPECT_EQ(imported.out, "9 reviews imported, 0 held already; 8 cards\n") << imported.err.toStdString();
  EXPECT_EQ(RunStudyCommand({"--db", again, "export", "-"}).out, exported.out);
  // Equal due lists show that the replayed memory of each card survived the trip, and not just the
  // rows of the log.
  EXPECT_EQ(RunStudyCommand({"--db", again, "due", "--all", "--json"}).out, Study({"due", "--all", "--json"}).out);
}

TEST_F(StudyCommandTest, BadRowIsNamedWithItsLineAndNothingOfTheFileIsImported) {
  ASSERT_EQ(Study({"import", Write("log.csv", kLog)}).exitCode, 0);
  const QString bad =
      Write("bad.csv", kHeader + "2/kewen/1,1669725000000,3,0,5000\n2/kewen/1,1669725000000,5,0,5000\n");
  const CommandRun run = Study({"import", bad});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err.toStdString(),
            QStringLiteral("orvanta-study: %1:3: review_rating \"5\" is not 1, 2, 3 or 4; nothing imported\n")
                .arg(bad)
                .toStdString());
  // Still the two cards of the first import. A third would mean that the valid row before the bad
  // one had been kept.
  EXPECT_EQ(QJsonDocument::fromJson(Study({"due", "--all", "--json"}).out.toUtf8()).array().size(), 2);
}

TEST_F(StudyCommandTest, ReviewTimeBeyondTheRecordsIsRefusedWithItsLine) {
  const QString far = Write("far.csv", kLog + "3/kewen/3,568971820800000,3,0,10\n");
  const CommandRun run = Study({"import", far});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.startsWith(QStringLiteral("orvanta-study: %1:5: review_time").arg(far))) << run.err.toStdString();
  EXPECT_EQ(Study({"due", "--all", "--json"}).out, "[]\n") << "nothing imported";
}

// The commands that only read: due, export and stats.
const QStringList kReadCommands[] = {{"due", "--all", "--json"}, {"export", "-"}, {"stats", "--json"}};

// Another program's connection to the records, holding the write lock with
// a grade not yet committed, as a long import does.
class WritingProgram {
 public:
  // BEGIN IMMEDIATE takes the write lock at once instead of at the first write. The steps are
  // joined by &&, so Holding is true only if the file was opened, the lock taken and the row
  // inserted.
  explicit WritingProgram(const QString& file) {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name_);
    db.setDatabaseName(file);
    holding_ = db.open() && Exec("BEGIN IMMEDIATE") &&
               Exec(
                   "INSERT INTO review_log (card_id, review_ms, rating, state, duration_ms)"
                   " VALUES ('9/kewen/1', 1669725000000, 3, 0, 0)");
  }
  // Closing with the transaction still open discards the inserted grade. The connection is fetched
  // with false so that it is not reopened, and no handle to it may be alive when it is removed.
  ~WritingProgram() {
    QSqlDatabase::database(name_, false).close();
    QSqlDatabase::removeDatabase(name_);
  }
  bool Holding() const { return holding_; }

 private:
  bool Exec(const QString& sql) { return QSqlQuery(QSqlDatabase::database(name_, false)).exec(sql); }
  // Made from the object's address, so that two writers alive at once have different connections.
  // The constructor's body relies on it being set already, which the member initialiser ensures.
  QString name_ = QStringLiteral("writer-%1").arg(reinterpret_cast<quintptr>(this));
  bool holding_ = false;
};

TEST_F(StudyCommandTest, ReadCommandsReadWhileAnotherProgramWrites) {
  ASSERT_EQ(Study({"import", Write("log.csv", kLog)}).exitCode, 0);
  const QByteArray exported = Study({"export", "-"}).out.toUtf8();
  // Must stay alive until the end of the test, as its destructor gives up the lock. The export to
  // compare with is taken before it starts.
  const WritingProgram writer(db_);
  ASSERT_TRUE(writer.Holding());
  for (const QStringList& command : kReadCommands) {
    const CommandRun run = Study(command);
    EXPECT_EQ(run.exitCode, 0) << command.join(' ').toStdString() << ": " << run.err.toStdString();
  }
  EXPECT_EQ(Study({"export", "-"}).out.toUtf8(), exported) << "what the writer has not committed is not read";
  // A third card here would be the writer's uncommitted 9/kewen/1.
  EXPECT_EQ(QJsonDocument::fromJson(Study({"due", "--all", "--json"}).out.toUtf8()).array().size(), 2);
}

// A file the learner may not write (another user's, a backup): root
// included, as the file is made immutable where modes do not hold.
TEST_F(StudyCommandTest, ReadCommandsReadAFileTheyMayNotWriteAndLeaveItAsItWas) {
  ASSERT_EQ(Study({"import", Write("log.csv", kLog)}).exitCode, 0);
  // Given the file itself, not its folder, so the folder stays writable and the commands can still
  // place files beside the records.
  const ReadOnlyFolder readOnlyFile(db_);
  if (!readOnlyFile.IsReadOnly()) GTEST_SKIP() << "the file cannot be made read-only here";
  QFile file(db_);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray before = file.readAll();
  const QDateTime modified = QFileInfo(db_).lastModified();
  for (const QStringList& command : kReadCommands) {
    const CommandRun run = Study(command);
    EXPECT_EQ(run.exitCode, 0) << command.join(' ').toStdString() << ": " << run.err.toStdString();
    EXPECT_FALSE(run.out.isEmpty());
  }
  // The first readAll left the position at the end; without going back the second would return
  // nothing.
  file.seek(0);
  EXPECT_EQ(file.readAll(), before);
  // Asks through a new QFileInfo, because an existing one may answer from its cache.
  EXPECT_EQ(QFileInfo(db_).lastModified(), modified);
}

// Write-ahead logging has a reader use the -wal and -shm files beside the
// file; in a read-only folder without them the file cannot be read.
TEST_F(StudyCommandTest, ReadOnlyFolderWithoutTheLogsFilesIsToldInOneLine) {
  ASSERT_EQ(Study({"import", Write("log.csv", kLog)}).exitCode, 0);
  // A precondition: with a -shm file left over, the command could perhaps read the records and the
  // error under test would not arise.
  ASSERT_FALSE(QFile::exists(db_ + "-shm")) << "the last program to close the file removes them";
  const ReadOnlyFolder folder(QFileInfo(db_).absolutePath());
  if (!folder.IsReadOnly()) GTEST_SKIP() << "the folder cannot be made read-only here";
  const CommandRun run = Study({"due"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains("study records unavailable: ")) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains("the folder is read-only and holds none")) << run.err.toStdString();
  EXPECT_EQ(run.out, "");
}

// A file of an older program is brought up to date by a command that only
// reads, and read.
TEST_F(StudyCommandTest, ReadCommandBringsAnOlderFileUpToDate) {
  ASSERT_EQ(Study({"import", Write("log.csv", kLog)}).exitCode, 0);
  {
    const QString name = "older";
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
    db.setDatabaseName(db_);
    ASSERT_TRUE(db.open());
    // Makes the file look like one of version 1, by removing the takes table and setting the
    // version number back. The stats call below can count 0 takes only if the table has been made
    // again.
    ASSERT_TRUE(QSqlQuery(db).exec("DROP TABLE takes"));
    ASSERT_TRUE(QSqlQuery(db).exec("PRAGMA user_version = 1"));
    db.close();
    // Qt requires that no QSqlDatabase handle to a connection is left when it is removed, so the
    // local one is emptied first.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
  }
  const CommandRun run = Study({"stats", "--json"});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(QJsonDocument::fromJson(run.out.toUtf8()).object()["takes_in_all"], 0);
  EXPECT_EQ(Study({"due", "--json"}).exitCode, 0);
}

TEST_F(StudyCommandTest, StatisticsComeAsJson) {
  ASSERT_EQ(Study({"import", Write("log.csv", kLog)}).exitCode, 0);
  const CommandRun run = Study({"stats", "--json", "--day-start", "6"});
  EXPECT_EQ(run.exitCode, 0);
  const QJsonObject stats = QJsonDocument::fromJson(run.out.toUtf8()).object();
  EXPECT_EQ(stats["day_start_hour"], 6);
  EXPECT_EQ(stats["pages_in_all"], 0) << "imported grades are no pages shown";
  // The first entry is today's, and cards overdue since 2022 are counted in it.
  EXPECT_EQ(stats["due_next_7_days"].toArray().first(), 2) << "both overdue, so due today";
  EXPECT_EQ(stats["days"].toArray().size(), 0);
}

TEST_F(StudyCommandTest, StatisticsCountTheTakesTodayAndInAll) {
  {
    // The block closes this connection before the command is run on the same file. Opening it also
    // creates the records, as nothing has been imported here.
    StudyDatabase database({.file = db_, .onUnavailable = {}});
    FsrsScheduler scheduler;
    StudyStore store(database, scheduler);
    const StudyTime now = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
    ASSERT_TRUE(store.LogTake({"3", LessonMode::LessonText, 2}, now, std::chrono::milliseconds(5000)));
    // Three days back is outside today whatever hour the day starts at, so this take may count
    // only in the total.
    ASSERT_TRUE(store.LogTake({"3", LessonMode::Words, 1}, now - std::chrono::days(3), std::chrono::milliseconds(800)));
  }
  // The day starts half a day away from now, so the take of now is today's
  // however long the test takes.
  const QString dayStart = QString::number((QTime::currentTime().hour() + 12) % 24);
  const CommandRun text = Study({"stats", "--day-start", dayStart});
  EXPECT_EQ(text.exitCode, 0) << text.err.toStdString();
  EXPECT_TRUE(text.out.contains("\ntakes recorded: 1 today, 2 in all\n")) << text.out.toStdString();
  const CommandRun json = Study({"stats", "--json", "--day-start", dayStart});
  const QJsonObject stats = QJsonDocument::fromJson(json.out.toUtf8()).object();
  EXPECT_EQ(stats["takes_today"], 1) << json.out.toStdString();
  EXPECT_EQ(stats["takes_in_all"], 2);
  EXPECT_FALSE(text.out.contains("intonation")) << "no take was compared with a phrase";
  // With no figure to show, the keys are left out altogether; they are not written as null or 0.
  EXPECT_FALSE(stats.contains("pitch_semitones_today"));
  EXPECT_FALSE(stats.contains("pitch_semitones_last_7_days"));
}

TEST_F(StudyCommandTest, StatisticsShowTheIntonationOfTheComparedTakes) {
  // At 15:20 this gives 3, so the day began over 12 hours ago and ends more than 11 hours from
  // now. The take of now then stays in today even if the clock passes midnight during the test.
  const QString dayStart = QString::number((QTime::currentTime().hour() + 12) % 24);
  {
    StudyDatabase database({.file = db_, .onUnavailable = {}});
    FsrsScheduler scheduler;
    StudyStore store(database, scheduler);
    const StudyTime now = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
    const LessonPage page{"3", LessonMode::LessonText, 2};
    for (const auto& [made, figure] : {std::pair{now, 1.5}, std::pair{now - std::chrono::days(3), 2.5}}) {
      ASSERT_TRUE(store.LogTake(page, made, std::chrono::milliseconds(5000)));
      // The same page and time as in LogTake name the take the figure belongs to, so the take has
      // to be logged first.
      ASSERT_TRUE(store.SetTakePitchFigure(page, made, figure));
    }
  }
  const CommandRun text = Study({"stats", "--day-start", dayStart});
  // Today holds only the take with 1.5; the last 7 days hold both, and (1.5 + 2.5) / 2 is 2.00.
  EXPECT_TRUE(text.out.contains(
      "\nintonation of the takes, mean semitones off the speaker: 1.50 today, 2.00 over the last 7 days\n"))
      << text.out.toStdString();
  const QJsonObject stats =
      QJsonDocument::fromJson(Study({"stats", "--json", "--day-start", dayStart}).out.toUtf8()).object();
  EXPECT_EQ(stats["pitch_semitones_today"], 1.5);
  EXPECT_EQ(stats["pitch_semitones_last_7_days"], 2.0);
}

TEST(StudyCommandDefaultFileTest, RecordsLiveInTheUsersDataFolder) {
  QTemporaryDir home;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("HOME", home.path());
  QFile log(home.filePath("log.csv"));
  ASSERT_TRUE(log.open(QIODevice::WriteOnly));
  log.write(kLog);
  // Closing writes out what is still buffered, so that the command reads the whole log.
  log.close();
  // The commands below get no --db, so the folder comes from the environment. The absolute path
  // must be used as given; the relative one must be passed over in favour of .local/share under
  // HOME.
  for (const QString& dataHome : {home.filePath("data"), QStringLiteral("relative/data")}) {
    environment.insert("XDG_DATA_HOME", dataHome);
    EXPECT_EQ(RunStudyCommand({"import", log.fileName()}, environment).exitCode, 0);
  }
  EXPECT_TRUE(QFile::exists(home.filePath("data/orvanta/study.sqlite")));
  EXPECT_TRUE(QFile::exists(home.filePath(".local/share/orvanta/study.sqlite"))) << "a relative folder is not used";
}

// One failing call: the test's name, the arguments, in which DIR stands for the test's folder, and
// a piece of text the error line must contain.
struct CouldNot {
  const char* name;
  QStringList arguments;
  const char* says;
};

// GoogleTest finds this by its name in the type's namespace and prints the case's name instead of
// the raw bytes of the struct.
void PrintTo(const CouldNot& c, std::ostream* os) {
  *os << c.name;
}

class CouldNotTest : public StudyCommandTest, public testing::WithParamInterface<CouldNot> {};

TEST_P(CouldNotTest, SaysWhyInOneLineWithExitCode2) {
  // 8192 bytes of "x" lack the header every SQLite file begins with. Only the DamagedRecords case
  // reads the file; the others ignore it.
  Write("damaged.sqlite", QByteArray(8192, 'x'));
  // A copy, because replaceInStrings changes the list in place and the parameter is const.
  QStringList arguments = GetParam().arguments;
  const CommandRun run = RunStudyCommand(arguments.replaceInStrings("DIR", dir_.path()));
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains(GetParam().says)) << run.err.toStdString();
  EXPECT_EQ(run.out, "");
}

// Several cases sit at a limit: hour 24 is one past the last hour of a day, and 2200-01-01 is the
// first day after 2199. BadWeights names a log.csv that does not exist, so the weights have to be
// refused before the file is looked for. The case names become test names and may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Calls, CouldNotTest,
    testing::Values(CouldNot{"NoCommand", {}, "no command given"},
                    CouldNot{"UnknownCommand", {"review"}, "unknown command \"review\""},
                    CouldNot{"ExportWithoutFile", {"--db", "DIR/a.sqlite", "export"}, "export needs one FILE"},
                    CouldNot{"BadDate", {"--db", "DIR/a.sqlite", "due", "--at", "2026-02-30"}, "--at 2026-02-30"},
                    CouldNot{"DateBefore1970", {"--db", "DIR/a.sqlite", "due", "--at", "-2024-01-01"}, "--at -2024"},
                    CouldNot{"DateAfter2199", {"--db", "DIR/a.sqlite", "due", "--at", "2200-01-01"}, "--at 2200"},
                    CouldNot{"BadHour", {"--db", "DIR/a.sqlite", "stats", "--day-start", "24"}, "--day-start"},
                    CouldNot{"BadWeights", {"--weights", "1,2,3", "import", "DIR/log.csv"}, "--weights"},
                    CouldNot{"NoRecordsYet", {"--db", "DIR/none.sqlite", "due"}, "no study records there yet"},
                    CouldNot{"DamagedRecords", {"--db", "DIR/damaged.sqlite", "stats"}, "study records unavailable"},
                    CouldNot{"UnreadableImport", {"--db", "DIR/a.sqlite", "import", "DIR/none.csv"}, "none.csv"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvanta::study
