// The takes kept per lesson page in the user's data folder.
#include "services/take_store.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace orvanta {
namespace {

// The page most tests keep takes on; its folder under the takes is 1/kewen-2, as the first test
// checks.
const LessonPage kPage{"1", LessonMode::LessonText, 2};

// Minutes stand for age: a larger one is a later take. They must stay within 0 to 59, or QTime is
// not valid. UTC keeps the moments the same in every time zone.
QDateTime At(int minute) {
  return QDateTime(QDate(2026, 12, 16), QTime(10, minute, 0), Qt::UTC);
}

// Each test gets its own empty folder, removed afterwards. The folder is declared before the store
// because members are built in that order and the store needs its path.
class TakeStoreTest : public ::testing::Test {
 protected:
  QTemporaryDir data;
  TakeStore store{data.path()};
};

TEST_F(TakeStoreTest, KeepsTheNewestThreeTakesOfAPage) {
  QStringList paths;
  // The minute is also the content, so reading "4" back below proves which take a path leads to.
  for (int minute = 0; minute < 5; ++minute) paths << store.Keep(kPage, QByteArray::number(minute), At(minute));
  EXPECT_EQ(QFileInfo(paths[4]).path(), data.path() + "/orvanta/takes/1/kewen-2");
  // Sorting by name gives the order of age, so one comparison shows both that takes 0 and 1 went
  // and that the rest are in order.
  const QStringList kept = QDir(QFileInfo(paths[4]).path()).entryList(QDir::Files, QDir::Name);
  EXPECT_EQ(kept, QStringList({QFileInfo(paths[2]).fileName(), QFileInfo(paths[3]).fileName(),
                               QFileInfo(paths[4]).fileName()}));
  EXPECT_EQ(store.Newest(kPage), paths[4]);
  QFile newest(paths[4]);
  ASSERT_TRUE(newest.open(QIODevice::ReadOnly));
  EXPECT_EQ(newest.readAll(), "4");
}

// The fourth take pushes out the first. Each pitch file is made right after its take, so the first
// one is there to be removed when that happens.
TEST_F(TakeStoreTest, ATakesPitchFileGoesWithIt) {
  QStringList paths;
  for (int minute = 0; minute < 4; ++minute) {
    paths << store.Keep(kPage, "take", At(minute));
    QFile pitch(PitchFileOfTake(paths.last()));
    ASSERT_TRUE(pitch.open(QIODevice::WriteOnly));
  }
  // Four characters are the ending ".wav", which the pitch file's ending replaces.
  EXPECT_EQ(PitchFileOfTake(paths[0]), paths[0].chopped(4) + ".pitch.json");
  EXPECT_FALSE(QFile::exists(PitchFileOfTake(paths[0])));
  for (int kept = 1; kept < 4; ++kept) EXPECT_TRUE(QFile::exists(PitchFileOfTake(paths[kept]))) << kept;
}

// A comparison that ended after its take went wrote its record beside
// nothing: the next take kept on the page takes it away.
TEST_F(TakeStoreTest, ARecordWithoutItsTakeGoesWithTheNextTake) {
  const QString first = store.Keep(kPage, "take", At(0));
  // Named for 09:59, a minute before the first take, so no take has this name.
  QFile stray(PitchFileOfTake(QFileInfo(first).path() + "/20261216-095900000.wav"));
  ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
  stray.close();
  QFile kept(PitchFileOfTake(first));
  ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
  kept.close();
  // This is only the second take on the page, so the limit of three removes nothing here: the
  // stray record goes because it has no take.
  store.Keep(kPage, "take", At(1));
  EXPECT_FALSE(stray.exists());
  EXPECT_TRUE(kept.exists());
}

// Equal times must neither overwrite the first take nor leave it unclear which one is newest.
TEST_F(TakeStoreTest, TakesInTheSameMillisecondAreAllKeptInOrder) {
  const QString first = store.Keep(kPage, "a", At(0));
  const QString second = store.Keep(kPage, "b", At(0));
  EXPECT_NE(first, second);
  EXPECT_EQ(store.Newest(kPage), second);
}

TEST_F(TakeStoreTest, EachPageKeepsItsOwnTakesAndOtherFilesAreLeftAlone) {
  const QString text = store.Keep(kPage, "text", At(0));
  ASSERT_TRUE(QFile(QFileInfo(text).path() + "/notes.txt").open(QIODevice::WriteOnly));
  // With the first one this makes five takes, so old ones are removed while notes.txt lies in the
  // same folder.
  for (int minute = 1; minute < 5; ++minute) store.Keep(kPage, "more", At(minute));
  const QString words = store.Keep({"1", LessonMode::Words, 2}, "words", At(9));
  EXPECT_NE(QFileInfo(words).path(), QFileInfo(text).path());
  EXPECT_TRUE(QFile::exists(QFileInfo(text).path() + "/notes.txt"));
  EXPECT_EQ(store.Newest({"1", LessonMode::LessonText, 3}), QString());
}

TEST_F(TakeStoreTest, ATakeThatCannotBeWrittenGivesNoPath) {
  // A file where the course's folder would be: the folder cannot be made.
  ASSERT_TRUE(QDir().mkpath(data.path() + "/orvanta/takes"));
  QFile blocker(data.path() + "/orvanta/takes/1");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // A failed write is told by an empty path, and nothing half kept may turn up as the newest take.
  EXPECT_EQ(store.Keep(kPage, "new", At(1)), QString());
  EXPECT_EQ(store.Newest(kPage), QString());
}

struct NameCase {
  const char* name;
  QString course;
  QString safe;
};

class SafeFileNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(SafeFileNames, StayOneFolderInsideTheTakes) {
  EXPECT_EQ(SafeFileName(GetParam().course), GetParam().safe);
}

// Unsafe characters become a percent sign and their hex code: the slash in "a/b" is 2f, giving
// "a%2fb". The percent sign is itself encoded, so the "%" for an empty name cannot be mistaken for
// a course called "%", which gives "%25". Letters of other scripts stay as they are.
INSTANTIATE_TEST_SUITE_P(Names, SafeFileNames,
                         ::testing::Values(NameCase{"Digits", "12", "12"}, NameCase{"Empty", "", "%"},
                                           NameCase{"ParentFolder", "..", "%2e%2e"}, NameCase{"Slash", "a/b", "a%2fb"},
                                           NameCase{"Backslash", "a\\b", "a%5cb"}, NameCase{"Percent", "%", "%25"},
                                           NameCase{"Blank", "课程 1", QStringLiteral("课程%201")},
                                           NameCase{"Hangul", QStringLiteral("한국어"), QStringLiteral("한국어")},
                                           NameCase{"ControlCharacter", "a\nb", "a%0ab"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The names differ only in character 301, beyond the 200 bytes allowed, so cutting alone would
// make them equal. The length is measured in UTF-8 bytes, not characters.
TEST(SafeFileNameTest, LongNamesAreCutAndStayApart) {
  const QString a = SafeFileName(QString(300, u'x') + "a");
  const QString b = SafeFileName(QString(300, u'x') + "b");
  EXPECT_LE(a.toUtf8().size(), 200);
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace orvanta
