// The settings store on a real file in a program folder.
#include "services/settings_store.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <csignal>

#include "tests/support/temp_program_folder.h"

namespace orvanta {

namespace {

const QString kIni = "setting/system.ini";

QByteArray Gbk(const QString& text) {
  return QStringEncoder("GBK").encode(text);
}

QByteArray Gb18030(const QString& text) {
  return QStringEncoder("GB18030").encode(text);
}

struct SettingsStoreTest : ::testing::Test {
  TempProgramFolder folder;
  SettingsStore store{folder.file(kIni)};

  QString Read(const char* section, const char* key, const QString& fallback = "default") {
    return store.ReadSetting(section, key, fallback);
  }
};

TEST_F(SettingsStoreTest, WithoutAFileEveryReadGivesItsDefault) {
  EXPECT_EQ(store.ReadSetting("study", "kecheng", "第一课"), "第一课");
  EXPECT_EQ(store.ReadSetting("setup", "anzhuang", "fou"), "fou");
}

TEST_F(SettingsStoreTest, ReadsGbkTextFromTheFile) {
  folder.write(kIni, Gbk("[STUDY]\r\nKeCheng=  \"韩国语 第二课\"  \r\n[setup]\r\nanzhuang=\r\n"));
  EXPECT_EQ(Read("study", "kecheng"), "韩国语 第二课");
  EXPECT_EQ(Read("setup", "anzhuang"), "");
  EXPECT_EQ(Read("study", "danci"), "default");
}

TEST_F(SettingsStoreTest, ChineseTitleWrittenIsStoredAsGbkAndReadBack) {
  folder.write("setting/.keep", "");
  store.WriteSetting("study", "kecheng", "第三课 问候");
  EXPECT_EQ(folder.read(kIni), Gbk("[study]\r\nkecheng=第三课 问候\r\n"));
  EXPECT_EQ(Read("study", "kecheng"), "第三课 问候");
}

struct Title {
  const char* name;
  QString text;
};

void PrintTo(const Title& title, std::ostream* os) {
  *os << title.name;
}

class CourseTitleTest : public ::testing::TestWithParam<Title> {};

// A course title of any script is stored in GB18030 and read back unchanged
// by the next start's store.
TEST_P(CourseTitleTest, SurvivesTheFileAndARestart) {
  const QString title = GetParam().text;
  TempProgramFolder folder;
  folder.write("setting/.keep", "");
  SettingsStore(folder.file(kIni)).WriteSettings("study", {{"kecheng", title}, {"wenjianjia", "2"}});
  EXPECT_EQ(folder.read(kIni), Gb18030("[study]\r\nkecheng=" + title + "\r\nwenjianjia=2\r\n"));
  EXPECT_EQ(SettingsStore(folder.file(kIni)).ReadSetting("study", "kecheng", "第一课"), title);
}

INSTANTIATE_TEST_SUITE_P(Titles, CourseTitleTest,
                         ::testing::Values(Title{"GbkOnly", "第二课 问候与介绍"}, Title{"Hangul", "인사와 소개"},
                                           Title{"Emoji", "\U0001F600\U0001F4DA"},
                                           Title{"Mixed", "第二课 인사 \U0001F600 ABC·《》"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, WriteAddsSectionAndKeepsEveryOtherLine) {
  const QByteArray before = Gbk("[study]\r\nkecheng=第一课\r\n; 注释\r\nwenjianjia=1\r\n");
  folder.write(kIni, before);
  store.WriteSetting("setup", "anzhuang", "shi");
  EXPECT_EQ(folder.read(kIni), before + "[setup]\r\nanzhuang=shi\r\n");
}

TEST_F(SettingsStoreTest, CourseKeysLandTogetherInTheirOrder) {
  folder.write("setting/.keep", "");
  store.WriteSettings("study", {{"kecheng", "第二课"}, {"wenjianjia", "2"}, {"kewen", "4"}, {"danci", "3"}});
  EXPECT_EQ(folder.read(kIni), Gbk("[study]\r\nkecheng=第二课\r\nwenjianjia=2\r\nkewen=4\r\ndanci=3\r\n"));
}

TEST_F(SettingsStoreTest, ValuesAreCutAt255BytesWithoutSplittingACharacter) {
  const QByteArray ascii(300, 'a');
  folder.write(kIni, "[s]\nascii=" + ascii + "\nchinese=" + Gbk(QString(200, QChar(0x4E2D))) + "\n");
  EXPECT_EQ(Read("s", "ascii"), QString(255, 'a'));
  EXPECT_EQ(Read("s", "chinese"), QString(127, QChar(0x4E2D)));  // 254 bytes; a half character is dropped
}

TEST_F(SettingsStoreTest, ValueEndsAtItsFirstNul) {
  static constexpr char kFile[] = "[s]\nk=ab\0cd\n";
  folder.write(kIni, QByteArray(kFile, sizeof kFile - 1));
  EXPECT_EQ(Read("s", "k"), "ab");
}

TEST_F(SettingsStoreTest, MissingSettingFolderFailsSilently) {
  store.WriteSetting("setup", "anzhuang", "shi");
  EXPECT_FALSE(QFile::exists(folder.file(kIni)));
  EXPECT_EQ(Read("setup", "anzhuang", "fou"), "fou");
}

TEST_F(SettingsStoreTest, ReadOnlyFileIsLeftAsItWas) {
  const QByteArray before = "[setup]\r\nanzhuang=fou\r\n";
  folder.write(kIni, before);
  QFile::setPermissions(folder.file(kIni), QFile::ReadOwner | QFile::ReadUser);
  if (QFile(folder.file(kIni)).open(QIODevice::WriteOnly)) GTEST_SKIP() << "running with rights that ignore file modes";
  store.WriteSetting("setup", "anzhuang", "shi");
  EXPECT_EQ(folder.read(kIni), before);
}

TEST_F(SettingsStoreTest, BadFilesGiveDefaultsWithoutCrashing) {
  static constexpr char kNuls[] = "\0\0[s\0]\n\0k=\0";
  QByteArray random(64 * 1024, '\0');
  QRandomGenerator rng(42);
  for (auto& b : random) b = static_cast<char>(rng.bounded(256));
  const std::vector<QByteArray> files = {
      random,
      QByteArray("[s]\nk=\x81\xff\x80\x81\n"),  // invalid GBK
      QByteArray::fromRawData(kNuls, sizeof kNuls - 1),
      QByteArray("[s\nk=1\n"),            // unclosed section name
      QByteArray(50 * 1024 * 1024, '['),  // 50 MB of one character
  };
  for (const QByteArray& bytes : files) {
    folder.write(kIni, bytes);
    const QString value = Read("study", "kecheng", "第一课");
    EXPECT_EQ(value, "第一课");
  }
  folder.write(kIni, "[s]\nk=\x81\xff\x80\n");
  EXPECT_FALSE(Read("s", "k").isEmpty());  // undecodable bytes read as replacement characters, not lost
}

TEST_F(SettingsStoreTest, WriteAfterABadFileKeepsItsBytes) {
  static constexpr char kBad[] = "\xff\x80 junk \0 no equals\n";
  const QByteArray bad(kBad, sizeof kBad - 1);
  folder.write(kIni, bad);
  store.WriteSetting("setup", "anzhuang", "shi");
  EXPECT_TRUE(folder.read(kIni).startsWith(bad));
  EXPECT_EQ(Read("setup", "anzhuang"), "shi");
}

// Temporary files of killed writes go when the store opens the folder: only
// the settings file's own ("system.ini." and six letters or digits), and only
// those older than this process, since a newer one may be a write under way.
TEST_F(SettingsStoreTest, OpeningTheFolderRemovesOnlyOurOwnStaleTemporaryFiles) {
  const QStringList stale = {"system.ini.AbCdEf", "system.ini.x1Y2z3"};
  const QStringList kept = {"system.ini.AbCdE",  "system.ini.AbCdEfG", "system.ini.bak",       "other.ini.AbCdEf",
                            "SYSTEM.INI.AbCdEf", "system.ini.Ab-dEf",  "system.ini.AbCdEf.txt"};
  const QDateTime anHourAgo = QDateTime::currentDateTime().addSecs(-3600);
  folder.write(kIni, Gb18030("[study]\r\nkecheng=第二课\r\n"));
  for (const QString& name : stale + kept) {
    folder.write("setting/" + name, "[study]\r\nkecheng=x\r\n");
    QFile file(folder.file("setting/" + name));
    ASSERT_TRUE(file.open(QIODevice::Append) && file.setFileTime(anHourAgo, QFileDevice::FileModificationTime));
  }
  folder.write("setting/system.ini.QwErTy", "written by a run that is still going");

  SettingsStore reopened(folder.file(kIni));

  QStringList expected = kept + QStringList{"system.ini", "system.ini.QwErTy"};
  QStringList left = QDir(folder.file("setting")).entryList(QDir::Files | QDir::Hidden);
  expected.sort();
  left.sort();
  EXPECT_EQ(left, expected);
  EXPECT_EQ(reopened.ReadSetting("study", "kecheng", "第一课"), "第二课");
}

// A file-size limit stands in for a full disk: a write that fails part-way
// leaves the old file whole and no temporary file behind.
TEST_F(SettingsStoreTest, AWriteThatRunsOutOfSpaceLeavesTheOldFileWhole) {
  const QByteArray before = Gb18030("[study]\r\nkecheng=第一课\r\n");
  folder.write(kIni, before);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  store.WriteSettings("study", {{"kecheng", QString(3000, QChar(0xD55C))}, {"danci", "3"}});
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(folder.read(kIni), before);
  EXPECT_EQ(QDir(folder.file("setting")).entryList(QDir::Files | QDir::Hidden), QStringList{"system.ini"});
  EXPECT_EQ(Read("study", "danci"), "default");
}

}  // namespace

}  // namespace orvanta
