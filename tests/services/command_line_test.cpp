// The program's command line, parsed without starting the program; the
// end-to-end tests start it with these options for real.
#include "services/command_line.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>

namespace orvanta {
namespace {

using Action = CommandLine::Action;

// The first entry takes the place of argv[0], which is not an option. The texts expected below say
// "orvanta", not this path.
CommandLine Parse(const QStringList& options) {
  return ParseCommandLine(QStringList{"/usr/lib/orvanta/orvanta"} + options, "1.2");
}

TEST(CommandLineTest, NoOptionsPlaysTheProgramsOwnLessons) {
  const CommandLine line = Parse({});
  EXPECT_EQ(line.action, Action::Run);
  // An empty folder is how the result says that no tree was named.
  EXPECT_EQ(line.contentFolder, "");
}

TEST(CommandLineTest, ContentNamesTheTreeToPlay) {
  QTemporaryDir tree;
  // The same folder in three spellings. The last one shows that the path is cleaned: "/./" at its
  // end must be gone for the result to equal tree.path().
  for (const QStringList& options : {QStringList{"--content", tree.path()}, QStringList{"--content=" + tree.path()},
                                     QStringList{"--content", tree.path() + "/./"}}) {
    const CommandLine line = Parse(options);
    EXPECT_EQ(line.action, Action::Run);
    EXPECT_EQ(line.contentFolder, tree.path()) << options.join(' ').toStdString();
  }
}

TEST(CommandLineTest, HelpAndVersionAnswerAsLinuxProgramsDo) {
  for (const char* option : {"--help", "-h"}) {
    const CommandLine help = Parse({option});
    EXPECT_EQ(help.action, Action::PrintHelp);
    EXPECT_TRUE(help.text.startsWith("Usage: orvanta [options]\n")) << help.text.toStdString();
    EXPECT_TRUE(help.text.contains("--content <DIR>"));
    EXPECT_TRUE(help.text.contains("--version"));
  }
  const CommandLine version = Parse({"--version"});
  EXPECT_EQ(version.action, Action::PrintVersion);
  EXPECT_EQ(version.text, "orvanta 1.2\n");
}

// Qt turns the bytes of a name that are not UTF-8 into U+FFFD, and that
// text leads to no file: such a folder, or a link to one, gets a message
// that says so instead of a tree that plays nothing.
TEST(CommandLineTest, FolderNamedByBytesThatAreNotUtf8IsRefusedWithTheReason) {
  QTemporaryDir base;
  // The byte 0xff occurs nowhere in UTF-8. The folder is made with mkdir() on raw bytes, because a
  // QString could not carry this name to the file system.
  const QByteArray bytes = QFile::encodeName(base.path()) + "/les\xffsons";
  ASSERT_EQ(::mkdir(bytes.constData(), 0755), 0);
  // The link's own name is good text and only its target's is not, so looking at the typed path
  // alone would let it through.
  ASSERT_EQ(::symlink(bytes.constData(), QFile::encodeName(base.filePath("link")).constData()), 0);
  for (const QString& folder : {QString::fromLocal8Bit(bytes), base.filePath("link")}) {
    const CommandLine line = Parse({"--content", folder});
    EXPECT_EQ(line.action, Action::Refuse);
    // The message repeats the folder as it was given, so for the link it names the link and not
    // the target.
    EXPECT_EQ(line.text, "orvanta: " + folder +
                             ": a folder on its path has a name that is not UTF-8 text, which Orvanta cannot open "
                             "files under; rename it (try 'orvanta --help')\n");
  }
  ::rmdir(bytes.constData());
}

// The name becomes the end of a test's name, where GoogleTest takes only letters, digits and
// underscores.
struct Refused {
  const char* name;
  QStringList options;
  const char* message;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of Refused. Without
// it a failing row would be printed as raw bytes.
void PrintTo(const Refused& c, std::ostream* os) {
  *os << c.name;
}

class RefusedCommandLineTest : public testing::TestWithParam<Refused> {};

TEST_P(RefusedCommandLineTest, GetsOneLineThatSaysWhy) {
  const CommandLine line = Parse(GetParam().options);
  EXPECT_EQ(line.action, Action::Refuse);
  // The rows leave out the hint and the line end, which are the same for each refusal and are
  // added here.
  EXPECT_EQ(line.text, QString::fromUtf8(GetParam().message) + " (try 'orvanta --help')\n");
}

// The row FileForFolder needs /etc/hostname to exist as a file on the test machine; it tells "not
// a folder" apart from "no such folder".
INSTANTIATE_TEST_SUITE_P(
    Lines, RefusedCommandLineTest,
    testing::Values(Refused{"UnknownOption", {"--colour"}, "orvanta: Unknown option 'colour'."},
                    Refused{"ContentWithoutFolder", {"--content"}, "orvanta: Missing value after '--content'."},
                    Refused{"MissingFolder",
                            {"--content", "/nonexistent/lessons"},
                            "orvanta: /nonexistent/lessons: no such folder"},
                    Refused{"FileForFolder", {"--content", "/etc/hostname"}, "orvanta: /etc/hostname: not a folder"},
                    Refused{"StrayArgument", {"lessons"}, "orvanta: unexpected argument 'lessons'"}),
    [](const testing::TestParamInfo<Refused>& info) { return info.param.name; });

}  // namespace
}  // namespace orvanta
