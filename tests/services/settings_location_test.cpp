// Where the settings file lives, on real folders: beside a tree that can be
// written, in the user's configuration folder for one that cannot.
#include "services/settings_location.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "services/settings_store.h"
#include "tests/support/read_only_folder.h"
#include "tests/support/temp_program_folder.h"

namespace orvanta {
namespace {

// A file that cannot be opened reads as empty, so the tests compare with contents that are not
// empty.
QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The configuration folder is a temporary one handed to SettingsLocation, so these tests leave the
// real user's settings alone. UserFile() is where the settings go for a read-only tree when the
// third argument is true; with false, such a tree gets a file under "orvanta/trees" instead.
class SettingsLocationTest : public testing::Test {
 protected:
  TempProgramFolder tree_;
  QTemporaryDir config_;
  QString UserFile() const { return config_.filePath("orvanta/system.ini"); }
};

TEST_F(SettingsLocationTest, WritableTreeKeepsItsSettingsBesideIt) {
  tree_.write("setting/system.ini", "[study]\r\nwenjianjia=2\r\n");
  EXPECT_EQ(SettingsLocation(tree_.path(), config_.path(), true).SettingsFile(), tree_.file("setting/system.ini"));
  EXPECT_FALSE(QFileInfo::exists(config_.filePath("orvanta"))) << "nothing made in the user's folder";
}

TEST_F(SettingsLocationTest, WritableSettingFolderWithoutAFileYetIsUsed) {
  // Only the folder is made, so the choice must rest on whether it can be written and not on
  // finding a file in it.
  QDir(tree_.path()).mkpath("setting");
  EXPECT_EQ(SettingsLocation(tree_.path(), config_.path(), true).SettingsFile(), tree_.file("setting/system.ini"));
}

// A learner's own tree, given with --content, usually has no "setting"
// folder: it is made, and a course choice written there is there at the next
// start.
TEST_F(SettingsLocationTest, WritableTreeWithoutASettingFolderGetsOneThatKeepsTheSettings) {
  const QString file = SettingsLocation(tree_.path(), config_.path(), false).SettingsFile();
  EXPECT_EQ(file, tree_.file("setting/system.ini"));
  // SettingsStore does not create a missing folder and gives no error for it, so SettingsFile()
  // must have made "setting" before this write.
  SettingsStore(file).WriteSettings("study", {{"kecheng", "第二课"}, {"wenjianjia", "2"}});

  const QString nextStart = SettingsLocation(tree_.path(), config_.path(), false).SettingsFile();
  // The default "1" differs from the "2" written, so a lost write would show.
  EXPECT_EQ(SettingsStore(nextStart).ReadSetting("study", "wenjianjia", "1"), "2");
  EXPECT_EQ(nextStart, file);
  EXPECT_FALSE(QFileInfo::exists(config_.filePath("orvanta"))) << "nothing made in the user's folder";
}

TEST_F(SettingsLocationTest, ReadOnlyTreeStartsTheUsersFileFromItsOwn) {
  tree_.write("setting/system.ini", "[study]\r\nkecheng=\xb5\xda\xb6\xfe\xbf\xce\r\n");  // GBK text, byte for byte
  // The file has to be written before this line, as the folder takes no new files afterwards.
  ReadOnlyFolder readOnly(tree_.file("setting"));
  // A user such as root can write in spite of the file mode, and then the read-only case cannot be
  // set up.
  if (!readOnly.IsReadOnly()) GTEST_SKIP() << "cannot make a folder read-only here";
  const QString file = SettingsLocation(tree_.path(), config_.path(), true).SettingsFile();
  EXPECT_EQ(file, UserFile());
  // Comparing raw bytes shows that the text is copied as it stands and not decoded and encoded
  // again.
  EXPECT_EQ(ReadFile(file), tree_.read("setting/system.ini"));
}

TEST_F(SettingsLocationTest, UsersFileOnceMadeIsKeptOverTheTreesOwn) {
  tree_.write("setting/system.ini", "[study]\r\nwenjianjia=1\r\n");
  QDir(config_.path()).mkpath("orvanta");
  QFile user(UserFile());
  ASSERT_TRUE(user.open(QIODevice::WriteOnly));
  // The two files hold different values, 3 here and 1 in the tree, so the last check shows that
  // the user's choice was not overwritten by a fresh copy.
  user.write("[study]\r\nwenjianjia=3\r\n");
  user.close();
  ReadOnlyFolder readOnly(tree_.file("setting"));
  if (!readOnly.IsReadOnly()) GTEST_SKIP() << "cannot make a folder read-only here";
  EXPECT_EQ(SettingsLocation(tree_.path(), config_.path(), true).SettingsFile(), UserFile());
  EXPECT_EQ(ReadFile(UserFile()), "[study]\r\nwenjianjia=3\r\n");
}

TEST_F(SettingsLocationTest, ReadOnlyTreeWithoutSettingsGivesAnEmptyUserFolderToWriteIn) {
  // The whole tree is read-only here, so a "setting" folder cannot be made in it either.
  ReadOnlyFolder readOnly(tree_.path());
  if (!readOnly.IsReadOnly()) GTEST_SKIP() << "cannot make a folder read-only here";
  EXPECT_EQ(SettingsLocation(tree_.path(), config_.path(), true).SettingsFile(), UserFile());
  // The folder must exist although the file does not, because a later write by SettingsStore fails
  // without it.
  EXPECT_TRUE(QFileInfo(config_.filePath("orvanta")).isDir());
  EXPECT_FALSE(QFileInfo::exists(UserFile())) << "the defaults apply until something is chosen";
}

TEST_F(SettingsLocationTest, AnotherTreeGetsAUserFileOfItsOwn) {
  QTemporaryDir other;
  ReadOnlyFolder first(tree_.path()), second(other.path());
  if (!first.IsReadOnly() || !second.IsReadOnly()) GTEST_SKIP() << "cannot make a folder read-only here";
  // The same tree is asked for twice, as the program's own and as one that is not, and must give
  // two different files: the plain user file and one under "trees".
  const QString own = SettingsLocation(tree_.path(), config_.path(), true).SettingsFile();
  const QString pack = SettingsLocation(tree_.path(), config_.path(), false).SettingsFile();
  const QString otherPack = SettingsLocation(other.path(), config_.path(), false).SettingsFile();
  EXPECT_EQ(own, UserFile());
  // The folder's name keeps the path readable, and what follows the dash must tell trees apart yet
  // stay the same from one run to the next.
  EXPECT_TRUE(pack.startsWith(config_.filePath("orvanta/trees/" + QFileInfo(tree_.path()).fileName() + "-")))
      << pack.toStdString();
  EXPECT_NE(pack, otherPack);
  EXPECT_EQ(pack, SettingsLocation(tree_.path(), config_.path(), false).SettingsFile()) << "the same on every run";
}

// Sets an environment variable (or unsets it, for a null value) for the
// scope of a test.
class ScopedVariable {
 public:
  // The old value is saved in the initializers, which run before the body changes the variable.
  // qgetenv gives an empty array both for an unset variable and for an empty one, so wasSet_
  // records which it was.
  ScopedVariable(const char* name, const char* value)
      : name_(name), saved_(qgetenv(name)), wasSet_(qEnvironmentVariableIsSet(name)) {
    if (value)
      qputenv(name, value);
    else
      qunsetenv(name);
  }
  ~ScopedVariable() {
    if (wasSet_)
      qputenv(name_, saved_);
    else
      qunsetenv(name_);
  }

 private:
  // Only the pointer is kept, and the destructor uses it again, so the name must outlive this
  // object; a string literal does.
  const char* name_;
  QByteArray saved_;
  bool wasSet_;
};

// $XDG_CONFIG_HOME counts only as an absolute path: a relative one would make
// the settings depend on the folder the program was started from.
TEST(SettingsLocationUserFolderTest, FollowsAnAbsoluteXdgConfigHomeOnly) {
  // A null value leaves the variable unset, while "" sets it to nothing; both must fall back to
  // .config under HOME. The "~" row counts as relative, since it is the shell that expands a tilde
  // and not the environment.
  const struct {
    const char* value;
    QString folder;
  } cases[] = {
      {"/tmp/orvanta-config-probe", "/tmp/orvanta-config-probe"},
      {"config", "/tmp/orvanta-home-probe/.config"},
      {"./config", "/tmp/orvanta-home-probe/.config"},
      {"../config", "/tmp/orvanta-home-probe/.config"},
      {"~/.config", "/tmp/orvanta-home-probe/.config"},
      {"", "/tmp/orvanta-home-probe/.config"},
      {nullptr, "/tmp/orvanta-home-probe/.config"},
  };
  // HOME stays replaced for the whole loop, while configHome is restored at the end of each round,
  // before the next row sets it.
  const ScopedVariable home("HOME", "/tmp/orvanta-home-probe");
  for (const auto& row : cases) {
    const ScopedVariable configHome("XDG_CONFIG_HOME", row.value);
    // Streaming a null char pointer is undefined, so the unset row prints a text of its own.
    EXPECT_EQ(SettingsLocation::UserConfigFolder(), row.folder) << (row.value ? row.value : "(not set)");
  }
}

}  // namespace
}  // namespace orvanta
