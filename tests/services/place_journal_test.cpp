// The journal of places on real files: a settings file and its journal in a
// program folder of the test's own.
#include "services/place_journal.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "platform/profile/profile_file.h"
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
  journal.Keep("1", PagePlace{LessonMode::LessonText, 2});
  EXPECT_EQ(folder.read(kJournal), "[lastplace]\r\n1=kewen 2\r\n");
  journal.Keep("2", PagePlace{LessonMode::Words, 3});
  journal.Keep("1", PagePlace{LessonMode::LessonText, 3});
  EXPECT_EQ(folder.read(kJournal), "[lastplace]\r\n1=kewen 3\r\n2=danci 3\r\n");
  EXPECT_EQ(folder.read(kIni), kCourse);
}

TEST_F(PlaceJournalTest, ACleanEndMovesThePlacesIntoTheSettingsFileAndRemovesTheJournal) {
  folder.write(kIni, kCourse + "[lastplace]\r\n3=danci 2\r\n1=kewen 2\r\n");
  PlaceJournal journal(folder.file(kIni), settings);
  journal.Keep("1", PagePlace{LessonMode::LessonText, 3});
  journal.Keep("2", PagePlace{});
  journal.MoveIntoSettings();
  EXPECT_EQ(folder.read(kIni), kCourse + "[lastplace]\r\n3=danci 2\r\n1=kewen 3\r\n2=quanwen\r\n");
  EXPECT_EQ(FilesInSettingFolder(), QStringList{"system.ini"});
}

TEST_F(PlaceJournalTest, TheJournalOfAKilledRunReachesTheSettingsFileAtTheNextStart) {
  {
    PlaceJournal killed(folder.file(kIni), settings);
    killed.Keep("2", PagePlace{LessonMode::Words, 2});
    killed.Keep("1", PagePlace{LessonMode::LessonText, 3});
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
  journal.Keep("1", PagePlace{LessonMode::LessonText, 3});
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
    journal.Keep("1", PagePlace{LessonMode::LessonText, 3});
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
  journal.Keep("1b", PagePlace{LessonMode::LessonText, 2});
  journal.Keep("1B", PagePlace{LessonMode::LessonText, 3});
  EXPECT_EQ(profile::ReadProfileSection(folder.file(kJournal), "lastplace").size(), 1u) << folder.read(kJournal).data();
  EXPECT_EQ(profile::ReadProfileString(folder.file(kJournal), "lastplace", "1b", ""), "kewen 3");
  journal.MoveIntoSettings();
  EXPECT_EQ(settings.ReadSetting("lastplace", "1b", ""), "kewen 3") << folder.read(kIni).data();
  EXPECT_EQ(settings.ReadSetting("lastplace", "1B", ""), "kewen 3");
}

}  // namespace
}  // namespace orvanta
