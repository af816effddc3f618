// The journal of places on real files: a settings file and its journal in a
// program folder of the test's own.
#include "services/place_journal.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <map>

#include "platform/profile/profile_file.h"
#include "services/settings_store.h"
#include "tests/support/ended_process.h"
#include "tests/support/temp_program_folder.h"

namespace orvanta {
namespace {

const QString kIni = "setting/system.ini";
const QString kJournal = "setting/system.lastplace.ini";
const QByteArray kCourse = "[study]\r\nwenjianjia=1\r\n";

struct PlaceJournalTest : ::testing::Test {
  TempProgramFolder folder;
  SettingsStore settings{folder.file(kIni)};

  void SetUp() override { folder.write(kIni, kCourse); }

  bool JournalExists() const { return QFileInfo::exists(folder.file(kJournal)); }
  QStringList FilesInSettingFolder() const {
    return QDir(folder.file("setting")).entryList(QDir::Files | QDir::Hidden);
  }
};

TEST_F(PlaceJournalTest, ItLiesBesideTheSettingsFile) {
  EXPECT_EQ(PlaceJournal::PathFor(folder.file(kIni)), folder.file(kJournal));
}

TEST_F(PlaceJournalTest, EveryPlaceShownIsOnTheDiskAtOnceAndTheSettingsFileIsLeftAlone) {
  PlaceJournal journal(folder.file(kIni), settings);
  journal.Keep({"1", LessonMode::LessonText, 2});
  EXPECT_EQ(folder.read(kJournal), "[lastplace]\r\n1=kewen 2\r\n");
  journal.Keep({"2", LessonMode::Words, 3});
  journal.Keep({"1", LessonMode::LessonText, 3});
  EXPECT_EQ(folder.read(kJournal), "[lastplace]\r\n1=kewen 3\r\n2=danci 3\r\n");
  EXPECT_EQ(folder.read(kIni), kCourse);
}

TEST_F(PlaceJournalTest, ACleanEndMovesThePlacesIntoTheSettingsFileAndRemovesTheJournal) {
  folder.write(kIni, kCourse + "[lastplace]\r\n3=danci 2\r\n1=kewen 2\r\n");
  PlaceJournal journal(folder.file(kIni), settings);
  journal.Keep({"1", LessonMode::LessonText, 3});
  journal.Keep({"2"});
  journal.MoveIntoSettings();
  EXPECT_EQ(folder.read(kIni), kCourse + "[lastplace]\r\n3=danci 2\r\n1=kewen 3\r\n2=quanwen\r\n");
  EXPECT_EQ(FilesInSettingFolder(), QStringList{"system.ini"});
}

TEST_F(PlaceJournalTest, TheJournalOfAKilledRunReachesTheSettingsFileAtTheNextStart) {
  {
    PlaceJournal killed(folder.file(kIni), settings);
    killed.Keep({"2", LessonMode::Words, 2});
    killed.Keep({"1", LessonMode::LessonText, 3});
  }
  // A write of the journal the kill cut short, before its rename.
  const QString cut =
      QStringLiteral("setting/.system.lastplace.ini.orvanta-tmp-%1-ab12cd34").arg(PidOfAnEndedProcess());
  folder.write(cut, "[lastplace]\r\n1=kewen");
  ASSERT_EQ(folder.read(kIni), kCourse);

  PlaceJournal next(folder.file(kIni), settings);
  next.MoveIntoSettings();
  EXPECT_EQ(folder.read(kIni), kCourse + "[lastplace]\r\n1=kewen 3\r\n2=danci 2\r\n");
  EXPECT_EQ(FilesInSettingFolder(), QStringList{"system.ini"});
}

TEST_F(PlaceJournalTest, ThisRunsPlacesWinOverThoseTheJournalHeldBefore) {
  folder.write(kJournal, "[lastplace]\r\n1=kewen 2\r\n2=danci 2\r\n");
  PlaceJournal journal(folder.file(kIni), settings);
  journal.Keep({"1", LessonMode::LessonText, 3});
  journal.MoveIntoSettings();
  EXPECT_EQ(settings.ReadSetting("lastplace", "1", ""), "kewen 3");
  EXPECT_EQ(settings.ReadSetting("lastplace", "2", ""), "danci 2");
  EXPECT_FALSE(JournalExists());
}

TEST_F(PlaceJournalTest, WhileTheSettingsFileCannotTakeThePlacesTheJournalKeepsThem) {
  // A folder where the settings file should be: no write can replace it.
  QFile::remove(folder.file(kIni));
  ASSERT_TRUE(QDir().mkpath(folder.file(kIni)));
  {
    PlaceJournal journal(folder.file(kIni), settings);
    journal.Keep({"1", LessonMode::LessonText, 3});
    journal.MoveIntoSettings();
  }
  EXPECT_EQ(folder.read(kJournal), "[lastplace]\r\n1=kewen 3\r\n");

  ASSERT_TRUE(QDir().rmdir(folder.file(kIni)));
  PlaceJournal next(folder.file(kIni), settings);
  next.MoveIntoSettings();
  EXPECT_EQ(folder.read(kIni), "[lastplace]\r\n1=kewen 3\r\n");
  EXPECT_FALSE(JournalExists());
}

TEST_F(PlaceJournalTest, FoldersThatDifferInLetterCaseOnlyShareThePlaceLastShown) {
  PlaceJournal journal(folder.file(kIni), settings);
  journal.Keep({"1b", LessonMode::LessonText, 2});
  journal.Keep({"1B", LessonMode::LessonText, 3});
  EXPECT_EQ(profile::ReadProfileSection(folder.file(kJournal), "lastplace").size(), 1u) << folder.read(kJournal).data();
  EXPECT_EQ(profile::ReadProfileString(folder.file(kJournal), "lastplace", "1b", ""), "kewen 3");
  journal.MoveIntoSettings();
  EXPECT_EQ(settings.ReadSetting("lastplace", "1b", ""), "kewen 3") << folder.read(kIni).data();
  EXPECT_EQ(settings.ReadSetting("lastplace", "1B", ""), "kewen 3");
}

// A link put in the journal's place while the program runs is replaced by
// the next write, and the file it led to is never written.
TEST_F(PlaceJournalTest, ALinkInTheJournalsPlaceIsReplacedNotWrittenThrough) {
  const QByteArray other = "[other]\r\nkey=value\r\n";
  folder.write("other.ini", other);
  PlaceJournal journal(folder.file(kIni), settings);
  journal.Keep({"1", LessonMode::LessonText, 2});
  ASSERT_TRUE(QFile::remove(folder.file(kJournal)));
  ASSERT_TRUE(QFile::link(folder.file("other.ini"), folder.file(kJournal)));

  journal.Keep({"2", LessonMode::Words, 3});
  EXPECT_EQ(folder.read("other.ini"), other);
  const QFileInfo written(folder.file(kJournal));
  EXPECT_FALSE(written.isSymLink());
  EXPECT_TRUE(written.isFile());
  EXPECT_EQ(folder.read(kJournal), "[lastplace]\r\n1=kewen 2\r\n2=danci 3\r\n");
}

// A journal is never a link: one found at the start is no journal of a run
// of the program, and goes without its target being read or touched.
TEST_F(PlaceJournalTest, ALinkFoundInTheJournalsPlaceAtTheStartIsNotRead) {
  const QByteArray other = "[lastplace]\r\n9=kewen 9\r\n";
  folder.write("other.ini", other);
  ASSERT_TRUE(QFile::link(folder.file("other.ini"), folder.file(kJournal)));
  PlaceJournal journal(folder.file(kIni), settings);
  journal.MoveIntoSettings();
  EXPECT_EQ(folder.read(kIni), kCourse);
  EXPECT_EQ(folder.read("other.ini"), other);
  EXPECT_FALSE(QFileInfo(folder.file(kJournal)).isSymLink());
}

// A journal of many megabytes, most of it places of the same few hundred
// folders over and over: only its first PlaceJournal::kMaxReadBytes count,
// each folder at its last place there, and a line the limit cuts through
// counts not even in part.
TEST_F(PlaceJournalTest, OfALargeJournalTheLastPlaceOfEachFolderInItsFirstBytesCounts) {
  constexpr int kFolders = 700;
  QByteArray journal = "[lastplace]\r\n";
  std::map<QString, QString> expected;
  const auto line = [](int folder, int page) {
    return "c" + QByteArray::number(folder) + "=kewen " + QByteArray::number(page) + "\r\n";
  };
  for (int i = 0;; ++i) {
    const int folder = i % kFolders, page = i / kFolders + 1;
    if (journal.size() + line(folder, page).size() > PlaceJournal::kMaxReadBytes - 64) break;
    journal += line(folder, page);
    expected[QStringLiteral("c%1").arg(folder)] = QStringLiteral("kewen %1").arg(page);
  }
  // A comment fills the rest up to where the limit cuts a later place of c0
  // after "c0=kewen 9".
  const qint64 cut = PlaceJournal::kMaxReadBytes - 10;
  journal += ';' + QByteArray(cut - journal.size() - 3, '-') + "\r\n";
  ASSERT_EQ(journal.size(), cut);
  journal += line(0, 999);
  // Beyond the limit: lines of other folders, and later places of the same.
  int lines = int(journal.count('\n'));
  while (journal.size() < 6 * PlaceJournal::kMaxReadBytes) {
    journal += line(lines % (3 * kFolders), 999);
    ++lines;
  }
  ASSERT_GT(lines, 300000);
  folder.write(kJournal, journal);

  PlaceJournal next(folder.file(kIni), settings);
  next.MoveIntoSettings();
  std::map<QString, QString> moved;
  for (const auto& [key, value] : profile::ReadProfileSection(folder.file(kIni), "lastplace")) moved[key] = value;
  EXPECT_EQ(moved.size(), size_t{kFolders});
  EXPECT_TRUE(moved == expected);
  EXPECT_FALSE(JournalExists());
}

// Past PlaceJournal::kMaxCourses folders, further ones are skipped; those
// kept still take their later places.
TEST_F(PlaceJournalTest, AJournalOfMoreFoldersThanTheLimitGivesTheFirstOnes) {
  const int folders = int(PlaceJournal::kMaxCourses) + 500;
  QByteArray journal = "[lastplace]\r\n";
  for (int i = 0; i < folders; ++i) journal += "c" + QByteArray::number(i) + "=kewen 1\r\n";
  journal += "C0=danci 4\r\n";
  folder.write(kJournal, journal);

  PlaceJournal next(folder.file(kIni), settings);
  next.MoveIntoSettings();
  const auto moved = profile::ReadProfileSection(folder.file(kIni), "lastplace");
  EXPECT_EQ(moved.size(), PlaceJournal::kMaxCourses);
  EXPECT_EQ(settings.ReadSetting("lastplace", "c0", ""), "danci 4");
  EXPECT_EQ(settings.ReadSetting("lastplace", QString("c%1").arg(PlaceJournal::kMaxCourses - 1), ""), "kewen 1");
  EXPECT_EQ(settings.ReadSetting("lastplace", QString("c%1").arg(PlaceJournal::kMaxCourses), ""), "");
}

}  // namespace
}  // namespace orvanta
