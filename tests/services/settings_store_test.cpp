// The settings store on a real file in a program folder.
#include "services/settings_store.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <csignal>

#include "tests/support/ended_process.h"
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

// The settings folder's files besides the settings file, hidden ones too.
QStringList FilesBesideTheSettings(const TempProgramFolder& folder) {
  QStringList names = QDir(folder.file("setting")).entryList(QDir::Files | QDir::Hidden | QDir::System);
  names.removeAll("system.ini");
  names.sort();
  return names;
}

std::string Listing(const QStringList& names) {
  return names.join(", ").toStdString();
}

// A write killed between writing and renaming (here by going past a file-size
// limit, whose signal ends the process as a kill would) leaves its hidden
// temporary file behind; the next opening of the store removes it, and the
// settings are those from before the write.
TEST_F(SettingsStoreTest, AWriteKilledHalfWayLeavesAFileTheNextOpeningRemoves) {
  const QByteArray before = Gb18030("[study]\r\nkecheng=第一课\r\n");
  folder.write(kIni, before);
  EXPECT_EXIT(
      {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit small{};
        getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &small);
        store.WriteSettings("study", {{"kecheng", QString(3000, QChar(0xD55C))}});
      },
      ::testing::KilledBySignal(SIGXFSZ), "");
  const QStringList leftOver = FilesBesideTheSettings(folder);
  ASSERT_EQ(leftOver.size(), 1) << Listing(leftOver);
  EXPECT_TRUE(leftOver[0].startsWith(".system.ini.orvanta-tmp-")) << leftOver[0].toStdString();

  SettingsStore reopened(folder.file(kIni));

  EXPECT_EQ(Listing(FilesBesideTheSettings(folder)), "");
  EXPECT_EQ(folder.read(kIni), before);
}

// A process that runs until its input closes: another instance, still writing.
struct RunningProcess {
  QProcess process;
  RunningProcess() {
    process.start("cat", {});
    process.waitForStarted(60000);
  }
  ~RunningProcess() {
    process.closeWriteChannel();
    process.waitForFinished(60000);
  }
};

// Opening the store removes a temporary file only when it has exactly the
// writer's naming and its writer has ended. Files a person made, a
// temporary file of a writer that runs (here or, holding its lock, on
// another machine) and anything that is no plain file stay.
TEST_F(SettingsStoreTest, OpeningTheStoreRemovesOnlyTemporaryFilesOfEndedWrites) {
  const RunningProcess other;
  ASSERT_GT(other.process.processId(), 0);
  const QString ended = QString::number(PidOfAnEndedProcess());
  const QString running = QString::number(other.process.processId());
  const QString self = QString::number(QCoreApplication::applicationPid());
  const auto temporary = [](const QString& pid, const char* random) {
    return ".system.ini.orvanta-tmp-" + pid + "-" + random;
  };
  const QStringList removed = {temporary(ended, "k3x9q0zp"), temporary(ended, "00000000")};
  const QString locked = temporary(ended, "lockedby");
  const QStringList kept = {
      // a person's files
      "system.ini.backup",
      "system.ini.bak123",
      "system.ini.AbCdEf",
      "system.ini~",
      ".system.ini.swp",
      "other.ini.AbCdEf",
      // writers that have not ended: another instance, this one, and one
      // elsewhere that holds the lock
      temporary(running, "abcd1234"),
      temporary(self, "abcd1234"),
      locked,
      // not exactly the naming
      temporary(ended, "ABCD1234"),
      temporary(ended, "abcd123"),
      temporary(ended, "abcd12345"),
      temporary("0" + ended, "abcd1234"),
      temporary(ended, "abcd1234") + ".txt",
      ".other.ini.orvanta-tmp-" + ended + "-abcd1234",
      "system.ini.orvanta-tmp-" + ended + "-abcd1234",
  };
  folder.write(kIni, Gb18030("[study]\r\nkecheng=第二课\r\n"));
  const QDateTime lastWeek = QDateTime::currentDateTime().addDays(-7);
  for (const QString& name : removed + kept) {
    folder.write("setting/" + name, "[study]\r\nkecheng=x\r\n");
    QFile file(folder.file("setting/" + name));
    ASSERT_TRUE(file.open(QIODevice::Append) && file.setFileTime(lastWeek, QFileDevice::FileModificationTime));
  }
  folder.write("elsewhere", "a file a link leads to");
  ASSERT_TRUE(QFile::link(folder.file("elsewhere"), folder.file("setting/" + temporary(ended, "linklink"))));
  ASSERT_TRUE(QDir(folder.file("setting")).mkdir(temporary(ended, "folder00")));
  QFile lockHolder(folder.file("setting/" + locked));
  ASSERT_TRUE(lockHolder.open(QIODevice::ReadOnly));
  ASSERT_EQ(flock(lockHolder.handle(), LOCK_EX), 0);

  SettingsStore reopened(folder.file(kIni));

  QStringList expected = kept + QStringList{temporary(ended, "linklink")};
  expected.sort();
  EXPECT_EQ(Listing(FilesBesideTheSettings(folder)), Listing(expected));
  EXPECT_TRUE(QFileInfo(folder.file("setting/" + temporary(ended, "folder00"))).isDir());
  EXPECT_EQ(folder.read("elsewhere"), "a file a link leads to");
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
