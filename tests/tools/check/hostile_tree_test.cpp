// orvanta-check on lesson trees made to trip it: special files and links
// where movies and cues belong, movies that inflate without end or declare
// lengths the player refuses, LZMA movies, names that are not plain text,
// and trees named by relative paths. Every run has a time limit, so a check
// that hangs fails instead of holding up the test run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <functional>

#include "tests/tools/check/check_command.h"
#include "tests/tools/check/demo_tree_copy.h"
#include "tests/tools/check/swf_fixtures.h"

namespace orvanta {
namespace {

// How the report names course 2; the cases that expect a finding's full text append it after
// "needed by".
const char* const kCourse2 = "course 2 “第二课 问候与介绍”";

// The path in the file system's own bytes, for direct system calls. `relative` is appended
// unchanged, so it may hold bytes that no QString could carry.
QByteArray Bytes(const TempProgramFolder& tree, const char* relative) {
  return QFile::encodeName(tree.path()) + '/' + relative;
}

// Removes the file first because mkfifo() and symlink() fail on a name that exists; `relative`
// must therefore name a file the demo tree has. A failed assertion leaves only this helper: the
// test is marked failed but runs on.
void Replace(const TempProgramFolder& tree, const char* relative, const std::function<int(const char*)>& make) {
  const QByteArray path = Bytes(tree, relative);
  ASSERT_EQ(::unlink(path.constData()), 0) << relative;
  ASSERT_EQ(make(path.constData()), 0) << relative;
}

// Opening a FIFO for reading blocks until something opens it for writing, and nothing does here. A
// check that simply opened it would hang until RunCheck's time limit.
void MakeFifo(const TempProgramFolder& tree, const char* relative) {
  Replace(tree, relative, [](const char* path) { return ::mkfifo(path, 0644); });
}

// The target is stored as given, and a relative one counts from the link's own folder:
// "../3/quanwen.swf" placed in movie/2 leads to movie/3/quanwen.swf.
void MakeLink(const TempProgramFolder& tree, const char* relative, const QString& target) {
  Replace(tree, relative, [&](const char* path) { return ::symlink(QFile::encodeName(target).constData(), path); });
}

// A file whose name is given as bytes, which need not be UTF-8.
void WriteNamed(const TempProgramFolder& tree, const QByteArray& relative) {
  const QByteArray path = QFile::encodeName(tree.path()) + '/' + relative;
  // The file stays empty: the cases that use it are about the name, not the content.
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0) << path.toStdString();
  ::close(fd);
}

// The full path of a file in the built folder, which lies outside the test's copy. A link to it
// reaches an intact file, so the finding can only be about where the link leads.
QString Demo(const char* relative) {
  return QDir(BuiltProgramFolder()).filePath(QString::fromUtf8(relative));
}

// One way to spoil a fresh copy of the demo tree, and what the check has to say about it.
struct HostileTree {
  const char* name;
  std::function<void(const TempProgramFolder&)> make;
  // The start of every finding's line, in order; nothing else but the
  // summary may be printed.
  std::vector<std::string> findings;
  // 1 as soon as one finding is a problem; warnings and notes alone leave it at 0.
  int exitCode;
};

void PrintTo(const HostileTree& c, std::ostream* os) {
  *os << c.name;
}

class HostileTreeTest : public testing::TestWithParam<HostileTree> {};

TEST_P(HostileTreeTest, IsReportedLineByLineAndEnds) {
  TempProgramFolder tree;
  CopyDemoTree(tree);
  // Changes the copy before the check runs; the built folder itself is only read.
  GetParam().make(tree);
  const CommandRun run = RunCheck({tree.path()});
  QStringList lines = run.out.split('\n');
  // The text ends with a line break, so split() gives an empty last piece: "a\nb\n" becomes "a",
  // "b" and "". Taking it off leaves the findings and the summary.
  ASSERT_EQ(lines.takeLast(), "") << "the report ends with a line break";
  // One line more than the findings, for the summary. This has to be an assertion that stops the
  // test, because the loop below indexes lines by finding. A line break let through from a file
  // name would also show up here as an extra line.
  ASSERT_EQ(lines.size(), qsizetype(GetParam().findings.size()) + 1) << run.out.toStdString();
  for (std::size_t i = 0; i < GetParam().findings.size(); ++i)
    EXPECT_TRUE(lines[qsizetype(i)].startsWith(QString::fromStdString(GetParam().findings[i])))
        << lines[qsizetype(i)].toStdString() << "\nshould start with\n"
        << GetParam().findings[i];
  // The comparison ends before the number of files, so a case may change that number.
  EXPECT_TRUE(lines.last().startsWith("orvanta-check: " + tree.path() + ": 3 courses, ")) << lines.last().toStdString();
  EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.out.toStdString();
}

// Each case gets a copy of its own, so their order does not matter. The declared lengths sit on
// both sides of what is allowed: 0xffffffff is 4294967295 and lies above the limit of 2147483647,
// while 4 is less than the 8 bytes every SWF file starts with. The bomb declares 4096 bytes but is
// built with 32 * 1024 * 1024, that is 33554432. Cases with an empty list of findings must print
// the summary alone.
INSTANTIATE_TEST_SUITE_P(
    Trees, HostileTreeTest,
    testing::Values(
        HostileTree{"FifoForMovie",
                    [](auto& t) { MakeFifo(t, "movie/2/kewen/1.swf"); },
                    {std::string("movie/2/kewen/1.swf: problem: not a regular file (a folder, FIFO, device or "
                                 "socket), needed by ") +
                     kCourse2},
                    1},
        HostileTree{"LinkToDevZero",
                    [](auto& t) { MakeLink(t, "movie/head.swf", "/dev/zero"); },
                    {"movie/head.swf: problem: not a regular file"},
                    1},
        HostileTree{"LinkOutOfTheTree",
                    [](auto& t) { MakeLink(t, "movie/2/quanwen.swf", Demo("movie/2/quanwen.swf")); },
                    {std::string("movie/2/quanwen.swf: problem: a link that leads out of movie/, which the player "
                                 "refuses, needed by ") +
                     kCourse2},
                    1},
        HostileTree{
            "LinkInsideTheTree", [](auto& t) { MakeLink(t, "movie/2/quanwen.swf", "../3/quanwen.swf"); }, {}, 0},
        HostileTree{"LinkToNothing",
                    [](auto& t) { MakeLink(t, "movie/2/quanwen.swf", "gone.swf"); },
                    {"movie/2/quanwen.swf: problem: missing (a link to nothing)"},
                    1},
        HostileTree{"FifoForCue",
                    [](auto& t) { MakeFifo(t, "music/click.wav"); },
                    {"music/click.wav: problem: not a regular file"},
                    1},
        HostileTree{"CueLinkOutOfTheTree",
                    [](auto& t) { MakeLink(t, "music/wrong.wav", Demo("music/wrong.wav")); },
                    {"music/wrong.wav: problem: a link that leads out of music/"},
                    1},
        HostileTree{"InflateBomb",
                    [](auto& t) { t.write("movie/2/danci/1.swf", InflateBomb(4096, 32 * 1024 * 1024)); },
                    {"movie/2/danci/1.swf: problem: not a playable SWF movie: the tags go on past the 4096 bytes "
                     "its header declares"},
                    1},
        HostileTree{"DeclaresMoreThanThePlayerTakes",
                    [](auto& t) { t.write("movie/2/danci/2.swf", CwsDeclaring(0xffffffff)); },
                    {"movie/2/danci/2.swf: problem: not a playable SWF movie: the header declares 4294967295 bytes, "
                     "more than the player takes (2147483647)"},
                    1},
        HostileTree{"DeclaresLessThanItsHeader",
                    [](auto& t) { t.write("movie/2/danci/3.swf", CwsDeclaring(4)); },
                    {"movie/2/danci/3.swf: problem: not a playable SWF movie: the header declares a length of 4 "
                     "bytes, less than the header itself"},
                    1},
        HostileTree{
            "LzmaMovie",
            [](auto& t) { t.write("movie/3/quanwen.swf", LzmaCompressed(t.read("movie/3/quanwen.swf"), false)); },
            {},
            0},
        HostileTree{
            "LzmaMovieWithEndMarker",
            [](auto& t) { t.write("movie/3/danci/1.swf", LzmaCompressed(t.read("movie/3/danci/1.swf"), true)); },
            {},
            0},
        HostileTree{"LzmaMovieCutShort",
                    [](auto& t) {
                      // Keeps the first half, so the file still starts as an LZMA movie but its
                      // compressed stream breaks off in the middle.
                      const QByteArray zws = LzmaCompressed(t.read("movie/3/quanwen.swf"), false);
                      t.write("movie/3/quanwen.swf", zws.left(zws.size() / 2));
                    },
                    {"movie/3/quanwen.swf: problem: not a playable SWF movie: compressed body does not inflate"},
                    1},
        HostileTree{"EscapeAndLineBreakInName",
                    [](auto& t) { t.write("movie/2/\x1b[2J\nforged: problem: x.swf", t.read("movie/2/quanwen.swf")); },
                    {"movie/2/\\x1b[2J\\nforged: problem: x.swf: warning: no course reaches this movie"},
                    0},
        HostileTree{"NamesThatAreNotUtf8",
                    [](auto& t) {
                      // The byte 0xff occurs nowhere in UTF-8, so the name cannot be read as text
                      // and is printed with an escape.
                      WriteNamed(t, "movie/2/\xff.swf");
                      // The folder's own name is the bad one. One finding names the folder, and
                      // the movie put into it below gets no line of its own.
                      ASSERT_EQ(::mkdir(Bytes(t, "movie/\xfe\xfd").constData(), 0755), 0);
                      WriteNamed(t, "movie/\xfe\xfd/1.swf");
                      // Mixes both kinds: c3 a9 is a valid "é" and is printed as such, while the
                      // lone e9 after it comes out as \xe9.
                      WriteNamed(t, "music/caf\xc3\xa9\xe9.wav");
                    },
                    {"movie/2/\\xff.swf: warning: the name is not UTF-8 text: the player cannot open it",
                     "movie/\\xfe\\xfd: warning: the name is not UTF-8 text",
                     "music/café\\xe9.wav: warning: the name is not UTF-8 text"},
                    0},
        HostileTree{"NoSettingFolder",
                    [](auto& t) { ASSERT_TRUE(QDir(t.file("setting")).removeRecursively()); },
                    {"setting: note: no such folder: the program makes it at its first write"},
                    0}),
    [](const testing::TestParamInfo<HostileTree>& info) { return info.param.name; });

// A tree named relative to the folder the check starts in reads as the same
// tree named in full.
TEST(HostileTreeTest, RelativeTreeNamesAreCheckedLikeFullOnes) {
  TempProgramFolder base;
  CopyDemoTree(base);
  // A folder below the tree's top from which ".." leads back to the tree. It is there for all four
  // calls and must not cause a finding.
  ASSERT_TRUE(QDir(base.path()).mkdir("elsewhere"));
  struct Call {
    QString folder, from;
  };
  // For a tree at /x/abc these are "." and "../abc" from inside it, "abc" from /x, and ".." from
  // /x/abc/elsewhere.
  for (const Call& call :
       {Call{".", base.path()}, Call{"../" + QFileInfo(base.path()).fileName(), base.path()},
        Call{QFileInfo(base.path()).fileName(), QFileInfo(base.path()).path()}, Call{"..", base.file("elsewhere")}}) {
    const CommandRun run = RunCheck({call.folder}, call.from);
    // The summary repeats the name as it was given, not the full path it stands for.
    EXPECT_EQ(run.out, QStringLiteral("orvanta-check: %1: 3 courses, 22 files checked: complete\n").arg(call.folder));
    EXPECT_EQ(run.exitCode, 0);
  }
}

// A tree whose own folder's name is not UTF-8 is checked all the same, and
// told apart: the program would refuse to play it there.
TEST(HostileTreeTest, TreeFolderNamedByBytesThatAreNotUtf8IsChecked) {
  // The tree is filled under its normal name and then moved into `outer`, since the QString paths
  // that CopyDemoTree uses could not name the final folder.
  TempProgramFolder tree, outer;
  CopyDemoTree(tree);
  const QByteArray moved = QFile::encodeName(outer.path()) + "/les\xffsons";
  // rename() takes the bytes as they are and moves the whole tree in one step, but only within one
  // file system.
  ASSERT_EQ(::rename(QFile::encodeName(tree.path()).constData(), moved.constData()), 0);
  // The result is kept and the tree moved back before anything is compared, so tree.path() is
  // valid again even if an expectation fails.
  const CommandRun run = RunCheckOnBytes(moved);
  ::rename(moved.constData(), QFile::encodeName(tree.path()).constData());
  // The path is printed with the byte 0xff as the four characters \xff. The note is given for ".",
  // the top of the tree, and does not change the exit code.
  EXPECT_EQ(run.out.toStdString(),
            QStringLiteral(".: note: a folder on the tree's path has a name that is not UTF-8 text: orvanta --content "
                           "refuses the tree there\n"
                           "orvanta-check: %1/les\\xffsons: 3 courses, 22 files checked: complete, 1 note\n")
                .arg(outer.path())
                .toStdString());
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
}

// The same tree named relative to a folder whose own path is not UTF-8.
TEST(HostileTreeTest, TreeNamedRelativeToAFolderThatIsNotUtf8IsChecked) {
  TempProgramFolder tree, outer;
  CopyDemoTree(tree);
  const QByteArray from = QFile::encodeName(outer.path()) + "/here\xff";
  // This folder only holds the tree for the run, so the tree can have a plain name below a parent
  // whose name is not UTF-8.
  ASSERT_EQ(::mkdir(from.constData(), 0755), 0);
  ASSERT_EQ(::rename(QFile::encodeName(tree.path()).constData(), (from + "/lessons").constData()), 0);
  // The argument itself is plain text; only the folder the command starts in has the odd byte. The
  // check has to look at the full path to notice it.
  const CommandRun run = RunCheckOnBytes("lessons", from);
  ::rename((from + "/lessons").constData(), QFile::encodeName(tree.path()).constData());
  ::rmdir(from.constData());
  // The summary keeps the short name "lessons", so the note is the one sign of the parent's name.
  EXPECT_EQ(run.out.toStdString(),
            ".: note: a folder on the tree's path has a name that is not UTF-8 text: orvanta --content refuses the "
            "tree there\n"
            "orvanta-check: lessons: 3 courses, 22 files checked: complete, 1 note\n");
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
}

// JSON carries a byte that is not UTF-8 as a lone surrogate escape, which
// os.fsencode() in Python turns back into the byte.
TEST(HostileTreeTest, JsonKeepsTheBytesOfNamesThatAreNotUtf8) {
  TempProgramFolder tree;
  CopyDemoTree(tree);
  WriteNamed(tree, "movie/2/\xff.swf");
  const CommandRun run = RunCheck({"--json", tree.path()});
  // The byte 0xff becomes 0xdc00 + 0xff = 0xdcff. The raw output is searched instead of parsed, so
  // the escape itself is tested and not what a JSON reader makes of a lone surrogate.
  EXPECT_TRUE(run.out.contains(R"("path": "movie/2/\udcff.swf")")) << run.out.toStdString();
  EXPECT_EQ(run.exitCode, 0);
}

}  // namespace
}  // namespace orvanta
