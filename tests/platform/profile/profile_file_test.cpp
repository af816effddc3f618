// Writes of a profile file on disk: the folder is flushed after the rename,
// and a write that cannot be made durable leaves a complete file.
#include "platform/profile/profile_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/profile/disk_sync.h"
#include "tests/support/temp_program_folder.h"

namespace orvanta {
namespace {

using orvanta::profile::ReadProfileSection;
using orvanta::profile::ReadProfileString;
using orvanta::profile::SyncFolder;
using orvanta::profile::WriteProfileStrings;

struct ProfileFileTest : ::testing::Test {
  TempProgramFolder folder;
  // Initialised from folder, so it must stay declared after it.
  const QString path = folder.file("setting/system.ini");

  void SetUp() override { folder.write("setting/system.ini", "[study]\r\nkecheng=old\r\n"); }

  // The folder's entries besides the settings file: temporary files left over.
  QStringList Others() const {
    // Hidden files are listed too, so a leftover temporary file whose name starts with a dot is
    // also counted.
    QStringList names = QDir(folder.file("setting")).entryList(QDir::Files | QDir::Hidden);
    names.removeAll("system.ini");
    return names;
  }
};

TEST_F(ProfileFileTest, TheFolderIsFlushedOnceTheNewFileIsInPlace) {
  QStringList synced;
  QByteArray fileWhenSynced;
  // Takes the place of the real flush. It reads the settings file at the moment of the call, so
  // the copy shows whether the new content was already in place by then.
  const auto record = [&](const QString& syncedFolder) {
    synced << syncedFolder;
    fileWhenSynced = folder.read("setting/system.ini");
    return true;
  };
  EXPECT_TRUE(WriteProfileStrings(path, "study", {{"kecheng", "new"}}, record));
  // A list of one proves a single flush, and of the containing folder by its absolute path, not of
  // the file.
  EXPECT_EQ(synced, QStringList{QFileInfo(folder.file("setting")).absoluteFilePath()});
  EXPECT_EQ(fileWhenSynced, "[study]\r\nkecheng=new\r\n");
  EXPECT_TRUE(Others().isEmpty()) << Others().join(", ").toStdString();
}

TEST_F(ProfileFileTest, AWriteThatCannotBeMadeDurableStillLeavesAWholeFile) {
  // The flush reports failure only after the new file is in place. A false result therefore does
  // not mean that the old content is still there: kecheng is replaced and danci added all the
  // same.
  EXPECT_FALSE(
      WriteProfileStrings(path, "study", {{"kecheng", "new"}, {"danci", "3"}}, [](const QString&) { return false; }));
  EXPECT_EQ(folder.read("setting/system.ini"), "[study]\r\nkecheng=new\r\ndanci=3\r\n");
  EXPECT_TRUE(Others().isEmpty()) << Others().join(", ").toStdString();
}

TEST_F(ProfileFileTest, AWriteThatFailsBeforeTheRenameFlushesNothing) {
  bool synced = false;
  // The folder does not exist and the write does not create it, so the failure comes before there
  // is anything to flush.
  const QString missing = folder.file("nowhere/system.ini");
  EXPECT_FALSE(
      WriteProfileStrings(missing, "study", {{"kecheng", "new"}}, [&](const QString&) { return synced = true; }));
  EXPECT_FALSE(synced);
  EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(ProfileFileTest, TheRealFolderFlushWorksOnAFolderOnly) {
  EXPECT_TRUE(SyncFolder(folder.file("setting")));
  EXPECT_FALSE(SyncFolder(folder.file("nowhere")));
  EXPECT_FALSE(SyncFolder(path));  // a file is no folder
  // Without a callback the write uses its own flush, and the read back shows the new value instead
  // of the fallback "x".
  EXPECT_TRUE(WriteProfileStrings(path, "study", {{"kecheng", "new"}}));
  EXPECT_EQ(ReadProfileString(path, "study", "kecheng", "x"), "new");
}

// A write replaces the file by a new one: the new one keeps the permissions
// the user gave the old one, and a link (to a file kept elsewhere) stays a
// link to it.
TEST_F(ProfileFileTest, AWriteKeepsTheFilesPermissionsAndItsLink) {
  const QString kept = folder.file("dotfiles/system.ini");
  folder.write("dotfiles/system.ini", "[study]\r\nkecheng=old\r\n");
  ASSERT_EQ(::chmod(QFile::encodeName(kept).constData(), 0640), 0);
  // QFile::link does not overwrite an existing file, so the plain file has to go before the link
  // can take its name.
  ASSERT_TRUE(QFile::remove(path) && QFile::link(kept, path));

  EXPECT_TRUE(WriteProfileStrings(path, "study", {{"kecheng", "new"}}));

  // A rename onto the link's own path would have left a regular file here and the old content in
  // dotfiles.
  EXPECT_TRUE(QFileInfo(path).isSymLink());
  EXPECT_EQ(folder.read("dotfiles/system.ini"), "[study]\r\nkecheng=new\r\n");
  struct stat written {};
  ASSERT_EQ(::stat(QFile::encodeName(kept).constData(), &written), 0);
  // The mask drops the file type bits of st_mode and leaves only the mode bits that chmod sets.
  EXPECT_EQ(written.st_mode & 07777, 0640u);
  // The target's folder is checked as well, since a temporary file could have been left beside the
  // target and not beside the link.
  EXPECT_EQ(QDir(folder.file("dotfiles")).entryList(QDir::Files | QDir::Hidden), QStringList{"system.ini"});
}

TEST_F(ProfileFileTest, ASectionReadsAsItsKeysInTheFilesOrderEachAsAReadOfItGives) {
  folder.write("setting/system.ini",
               "[study]\r\nkecheng=old\r\n[LastPlace]\r\n1A=kewen 2\r\n; 2=danci 2\r\nno key\r\n"
               "10 = \"danci 3\" \r\n1a=kewen 3\r\n[lastplace]\r\n3=quanwen\r\n");
  using Entries = std::vector<std::pair<QString, QString>>;
  // Only two entries survive: the comment and the line without equals are skipped, 1a repeats 1A
  // and the first one wins, and 3 stands in a second section of the same name, which is not read.
  // The value of 10 loses its blanks and quotes.
  EXPECT_EQ(ReadProfileSection(path, "lastplace"), (Entries{{"1A", "kewen 2"}, {"10", "danci 3"}}));
  for (const auto& [key, value] : ReadProfileSection(path, "lastplace"))
    EXPECT_EQ(ReadProfileString(path, "lastplace", key, "missing"), value) << key.toStdString();
  // A missing section and a missing file both give an empty list.
  EXPECT_TRUE(ReadProfileSection(path, "setup").empty());
  EXPECT_TRUE(ReadProfileSection(folder.file("setting/none.ini"), "lastplace").empty());
}

}  // namespace
}  // namespace orvanta
