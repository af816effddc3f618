// The lesson tree check on the demo tree, on copies of it broken one way at
// a time, and on damaged catalogues, with the real catalogue reader.
#include "tools/check/lesson_tree_check.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <functional>
#include <random>

#include "platform/profile/profile_file.h"
#include "tests/support/swf_writer.h"
#include "tests/tools/check/demo_tree_copy.h"
#include "tests/tools/check/swf_fixtures.h"
#include "tools/check/report_format.h"

namespace orvanta {
namespace {

using Level = CheckFinding::Level;

// Runs the check as most tests here need it: with the real catalogue reader as helper and an empty
// progress callback. The missing helper and the progress count are tested by calling
// CheckLessonTree directly.
CheckReport Check(const QString& tree) {
  return CheckLessonTree({.tree = tree, .helper = BuiltCatalogueHelper(), .progress = {}});
}

std::string Printed(const CheckReport& report) {
  return FormatReportText(report).toStdString();
}

TEST(LessonTreeCheckTest, DemoTreeIsComplete) {
  const CheckReport report = Check(BuiltProgramFolder());
  EXPECT_TRUE(report.findings.empty()) << Printed(report);
  EXPECT_EQ(report.ExitCode(), 0);
  EXPECT_EQ(report.courses, 3);
  EXPECT_EQ(report.filesChecked, 19 + 3);  // every movie the player loads, the three cues
}

TEST(LessonTreeCheckTest, CompressedMovieIsReadThroughItsHeader) {
  TempProgramFolder tree;
  CopyDemoTree(tree);
  // Only the packing changes, not the movie, so the report must stay free even of warnings.
  tree.write("movie/2/kewen/1.swf", ZlibCompressed(tree.read("movie/2/kewen/1.swf")));
  const CheckReport report = Check(tree.path());
  EXPECT_TRUE(report.findings.empty()) << Printed(report);
}

// One way to damage a fresh copy of the demo tree and the finding it must cause. The path has to
// match exactly, while the text need only contain `what`, so the wording around it can change.
struct BrokenTree {
  const char* name;
  std::function<void(const TempProgramFolder&)> breakIt;
  Level level;
  const char* path;
  const char* what;  // part of the finding's text
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failures instead of the struct's raw bytes.
void PrintTo(const BrokenTree& c, std::ostream* os) {
  *os << c.name;
}

// Folders go with all they hold, since QFile::remove takes files only. A failed removal is
// recorded as a test failure, but the assertion returns from this function alone, so the calling
// test still runs on.
void Remove(const TempProgramFolder& tree, const char* relative) {
  ASSERT_TRUE(QFileInfo(tree.file(relative)).isDir() ? QDir(tree.file(relative)).removeRecursively()
                                                     : QFile::remove(tree.file(relative)));
}

// A WAV file with the given format tag, channels and bits per sample.
QByteArray Wav(quint16 format, quint16 channels, quint16 bits) {
  // The body of a PCM-style format chunk: tag at offset 0, channels at 2, sample rate at 4, bits
  // per sample at 14. Bytes 8 to 13, the byte rate and block alignment, stay zero.
  QByteArray fmt(16, '\0');
  qToLittleEndian<quint16>(format, fmt.data());
  qToLittleEndian<quint16>(channels, fmt.data() + 2);
  qToLittleEndian<quint32>(44100, fmt.data() + 4);
  qToLittleEndian<quint16>(bits, fmt.data() + 14);
  const QByteArray data(64, '\0');
  // A RIFF chunk is a four-character id, the body's length as a little-endian 32-bit number, then
  // the body. The blank in "fmt " is part of its id.
  auto chunk = [](const char* id, const QByteArray& body) {
    QByteArray size(4, '\0');
    qToLittleEndian<quint32>(body.size(), size.data());
    return QByteArray(id) + size + body;
  };
  // The length after "RIFF" stays zero. The file is 108 bytes: 12 of RIFF header, 8 + 16 for the
  // format and 8 + 64 for the samples.
  return "RIFF" + QByteArray(4, '\0') + "WAVE" + chunk("fmt ", fmt) + chunk("data", data);
}

class BrokenTreeTest : public testing::TestWithParam<BrokenTree> {};

TEST_P(BrokenTreeTest, IsReportedWithItsPathAndWhatIsWrong) {
  TempProgramFolder tree;
  CopyDemoTree(tree);
  // The damage comes after the copy and before the check, on a folder of this case's own, so cases
  // cannot affect each other.
  GetParam().breakIt(tree);
  const CheckReport report = Check(tree.path());
  // The finding, alone at its level (a settings file that names another
  // course also leaves the first run's word page unreached).
  ASSERT_EQ(report.Count(GetParam().level), 1) << Printed(report);
  // The count of 1 asserted above means find_if has a hit, so its result can be dereferenced. With
  // an EXPECT there, a failing case would go on to dereference end().
  const CheckFinding& found = *std::find_if(report.findings.begin(), report.findings.end(),
                                            [](const CheckFinding& f) { return f.level == GetParam().level; });
  EXPECT_EQ(found.path, QString::fromUtf8(GetParam().path));
  EXPECT_TRUE(found.what.contains(QString::fromUtf8(GetParam().what))) << found.what.toStdString();
  // A warning case must also be free of problems, because a single problem would turn the exit
  // code to 1.
  EXPECT_EQ(report.ExitCode(), GetParam().level == Level::Problem ? 1 : 0);
}

// The last argument makes each case's name part of its test name, so names must be unique and hold
// only characters that GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(
    OneWayAtATime, BrokenTreeTest,
    testing::Values(
        BrokenTree{"WordPageMissing", [](auto& t) { Remove(t, "movie/2/danci/3.swf"); }, Level::Problem,
                   "movie/2/danci/3.swf", "missing, needed by course 2 “第二课 问候与介绍”"},
        BrokenTree{"FirstRunWordPageMissing", [](auto& t) { Remove(t, "movie/1/danci/1.swf"); }, Level::Problem,
                   "movie/1/danci/1.swf", "first run"},
        BrokenTree{"IntroMovieNotSwf", [](auto& t) { t.write("movie/head.swf", "<html>not found</html>"); },
                   Level::Problem, "movie/head.swf", "no SWF signature"},
        BrokenTree{"MovieCutShort",
                   [](auto& t) { t.write("movie/3/quanwen.swf", t.read("movie/3/quanwen.swf").left(4000)); },
                   Level::Problem, "movie/3/quanwen.swf", "not a playable SWF movie"},
        BrokenTree{"CompressedMovieDamaged",
                   [](auto& t) {
                     // Compressing before cutting leaves the signature and declared length intact,
                     // so the failure shows up while inflating and not at the header.
                     QByteArray cws = ZlibCompressed(t.read("movie/2/quanwen.swf"));
                     cws.truncate(cws.size() / 2);
                     t.write("movie/2/quanwen.swf", cws);
                   },
                   Level::Problem, "movie/2/quanwen.swf", "does not inflate"},
        BrokenTree{"MovieSoundNellymoser",
                   [](auto& t) {
                     // The second argument packs the sound format byte: codec 6 in the top four
                     // bits, rate 2 in the next two, then the 16-bit flag with the stereo bit
                     // clear, 0x6A in all. StartSound names the same id, 1, so the movie uses the
                     // sound it defines.
                     t.write("movie/2/kewen/1.swf",
                             swf::Movie(Qt::white, {swf::DefineSound(1, 6 << 4 | 2 << 2 | 2, 256, QByteArray(64, 'n')) +
                                                    swf::StartSound(1)}));
                   },
                   Level::Warning, "movie/2/kewen/1.swf", "its sound is in Nellymoser"},
        BrokenTree{"CourseFolderMissing", [](auto& t) { Remove(t, "movie/3"); }, Level::Problem, "movie/3",
                   "missing, needed by course 3"},
        BrokenTree{"MovieNoCourseReaches",
                   [](auto& t) { t.write("movie/2/danci/4.swf", t.read("movie/2/danci/3.swf")); }, Level::Warning,
                   "movie/2/danci/4.swf", "no course reaches"},
        BrokenTree{"SettingsNameAnotherFolder",
                   [](auto& t) { t.write("setting/system.ini", "[study]\r\nwenjianjia=9\r\n"); }, Level::Problem,
                   "movie/9", "setting/system.ini"},
        BrokenTree{"ClickCueMissing", [](auto& t) { Remove(t, "music/click.wav"); }, Level::Problem, "music/click.wav",
                   "missing"},
        BrokenTree{"CueNotWav", [](auto& t) { t.write("music/wrong.wav", "ID3\x03 an mp3"); }, Level::Problem,
                   "music/wrong.wav", "not a WAV file"},
        BrokenTree{"CueFloatSamples", [](auto& t) { t.write("music/Clique.wav", Wav(3, 2, 32)); }, Level::Problem,
                   "music/Clique.wav", "cannot be played"},
        BrokenTree{"IntroProgramMissing", [](auto& t) { Remove(t, "magazine"); }, Level::Warning,
                   "magazine/入门基础.exe", "missing"},
        BrokenTree{"InstallerMissing", [](auto& t) { Remove(t, "flashplayer2.exe"); }, Level::Warning,
                   "flashplayer2.exe", "missing"},
        BrokenTree{"CatalogueMissing", [](auto& t) { Remove(t, "data/data.mdb"); }, Level::Problem, "data/data.mdb",
                   ""},
        BrokenTree{"CatalogueColumnRenamed",
                   [](auto& t) {
                     QByteArray mdb = t.read("data/data.mdb");
                     // The column name as UTF-16, each letter followed by a zero byte. The
                     // explicit length of 10 is needed because the array would otherwise end at
                     // the first zero. Both names are equally long, so nothing else in the
                     // database file moves.
                     const QByteArray from("d\0a\0n\0c\0i\0", 10), to("d\0a\0n\0c\0x\0", 10);
                     // With exactly one match, the replacement cannot touch other data. The
                     // assertion leaves only this lambda.
                     ASSERT_EQ(mdb.count(from), 1);
                     t.write("data/data.mdb", mdb.replace(from, to));
                   },
                   Level::Problem, "data/data.mdb", "danci"}),
    [](const testing::TestParamInfo<BrokenTree>& info) { return info.param.name; });

// types.mdb holds counts and folders of every kind: a negative count, a
// fraction, an out-of-range one, and a row of NULLs.
TEST(LessonTreeCheckTest, RowsWithCountsAndFoldersThePlayerCannotUseAreProblems) {
  TempProgramFolder tree;
  CopyDemoTree(tree);
  // QFile::copy refuses to overwrite, so the demo catalogue has to go first.
  QFile::remove(tree.file("data/data.mdb"));
  ASSERT_TRUE(
      QFile::copy(qEnvironmentVariable("ORVANTA_TEST_DATA") + "/catalogue/types.mdb", tree.file("data/data.mdb")));
  const CheckReport report = Check(tree.path());
  // Looks for a problem with exactly this path whose text contains `what`; warnings do not count.
  auto has = [&](const QString& path, const QString& what) {
    return std::any_of(report.findings.begin(), report.findings.end(), [&](const CheckFinding& f) {
      return f.level == Level::Problem && f.path == path && f.what.contains(what);
    });
  };
  EXPECT_TRUE(has("data/data.mdb row 2", "kewen “-7”")) << Printed(report);
  EXPECT_TRUE(has("data/data.mdb row 2", "danci “0.5”"));
  EXPECT_TRUE(has("data/data.mdb row 3", "kewen “”"));
  EXPECT_TRUE(has("data/data.mdb row 4", "danci “40000”"));
  EXPECT_TRUE(has("movie/", "course 3 “”: the course folder “” is not one plain folder name"));
  // Row 4 holds both sides of the limit: 40000 is refused, while 32767, the largest signed 16-bit
  // number, passes. One bad count must not condemn the other in its row.
  EXPECT_FALSE(has("data/data.mdb row 4", "kewen")) << "32767 is a count the player takes";
  EXPECT_EQ(report.ExitCode(), 1);
}

TEST(LessonTreeCheckTest, TitlesMustReadBackFromTheSettingsFileUnchanged) {
  EXPECT_TRUE(profile::ValueFitsFile(QStringLiteral("第二课 问候与介绍")));
  // Each of these characters takes two bytes in the file, so 127 of them fit and 128 do not.
  EXPECT_TRUE(profile::ValueFitsFile(QString(127, QChar(0x4E00))));         // 254 bytes
  EXPECT_FALSE(profile::ValueFitsFile(QString(128, QChar(0x4E00))));        // 256 bytes: read back cut
  // After the line break, "[setup]" would stand on a line of its own and read as the start of a
  // section.
  EXPECT_FALSE(profile::ValueFitsFile(QStringLiteral("第一课\n[setup]")));  // written as two lines
  EXPECT_FALSE(profile::ValueFitsFile(QStringLiteral("第一课\r")));
}

// A catalogue overwritten with random bytes may crash or hang libmdb; the
// check still ends and says the catalogue is at fault.
class DamagedCatalogueCheckTest : public testing::TestWithParam<unsigned> {};

TEST_P(DamagedCatalogueCheckTest, EndsAndBlamesTheCatalogue) {
  TempProgramFolder tree;
  CopyDemoTree(tree);
  QByteArray mdb = tree.read("data/data.mdb");
  // The seed fixes both the place and the bytes of the damage, so a failing case can be run again
  // exactly.
  std::mt19937 random(GetParam());
  // Leaves the first 4096 bytes alone and keeps the 4096 overwritten ones inside the file, which
  // must be larger than 8192 bytes. For 20480 bytes, the start lies between 4096 and 16383 and the
  // last byte written is at most at 20478.
  const qsizetype from = 4096 + static_cast<qsizetype>(random() % (mdb.size() - 8192));
  for (qsizetype i = from; i < from + 4096; ++i) mdb[i] = static_cast<char>(random());
  tree.write("data/data.mdb", mdb);
  const CheckReport report = Check(tree.path());
  // A reader that dies on the damage must not be reported as a tree that cannot be checked.
  EXPECT_TRUE(report.cannotCheck.isEmpty());
  // The damage may land where it changes nothing, so a clean report is accepted. Findings under
  // movie/ count as well, since a garbled row can ask for folders or pages the tree does not have.
  const bool blamed = std::any_of(report.findings.begin(), report.findings.end(), [](const CheckFinding& f) {
    return f.path.startsWith("data/data.mdb") || f.path.startsWith("movie/");
  });
  EXPECT_EQ(report.ExitCode() == 1, blamed) << Printed(report);
}

// Range leaves out its end, so the seeds are 1 to 8.
INSTANTIATE_TEST_SUITE_P(Seeds, DamagedCatalogueCheckTest, testing::Range(1u, 9u));

TEST(LessonTreeCheckTest, CatalogueCutInHalfIsAProblem) {
  TempProgramFolder tree;
  CopyDemoTree(tree);
  tree.write("data/data.mdb", tree.read("data/data.mdb").left(8192));
  const CheckReport report = Check(tree.path());
  // This has to stop the test, because front() on an empty list is undefined.
  ASSERT_FALSE(report.findings.empty());
  EXPECT_EQ(report.findings.front().path, "data/data.mdb") << Printed(report);
  EXPECT_EQ(report.ExitCode(), 1);
}

TEST(LessonTreeCheckTest, TreeThatCannotBeCheckedSaysWhy) {
  TempProgramFolder tree;
  EXPECT_EQ(Check(tree.file("absent")).cannotCheck, "no such folder");
  tree.write("file", "x");
  EXPECT_EQ(Check(tree.file("file")).cannotCheck, "not a folder");
  // The tree itself is complete, so only the helper, a path where no program exists, can stop the
  // check. Exit code 2 keeps this apart from 1, problems found.
  const CheckReport noHelper =
      CheckLessonTree({.tree = BuiltProgramFolder(), .helper = {tree.file("no-reader")}, .progress = {}});
  EXPECT_TRUE(noHelper.cannotCheck.contains("could not be started"));
  EXPECT_EQ(noHelper.ExitCode(), 2);
}

TEST(LessonTreeCheckTest, ProgressCountsEveryFileUpToTheTotal) {
  std::vector<std::pair<int, int>> steps;
  CheckLessonTree({.tree = BuiltProgramFolder(),
                   .helper = BuiltCatalogueHelper(),
                   .progress = [&](int done, int total) { steps.emplace_back(done, total); }});
  // The 22 files are the 19 movies and 3 cues of the complete demo tree.
  ASSERT_EQ(steps.size(), 22u);
  // Calls must run from (1, 22) to (22, 22), one per file, with no opening call at zero.
  for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i], std::make_pair(int(i) + 1, 22));
}

}  // namespace
}  // namespace orvanta
