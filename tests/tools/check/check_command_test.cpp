// orvanta-check as a command: its output, exit codes and options.
#include "tests/tools/check/check_command.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "tests/support/swf_writer.h"
#include "tests/tools/check/demo_tree_copy.h"

namespace orvanta {
namespace {

CommandRun Check(const QStringList& arguments) {
  return RunCheck(arguments);
}

// Called without a folder, the command has to choose the program folder itself; the summary line
// shows which one it took.
TEST(CheckCommandTest, DemoLessonsInstalledWithTheProgramAreComplete) {
  const CommandRun run = Check({});
  EXPECT_EQ(run.exitCode, 0) << run.out.toStdString();
  // The path is cleaned because the variable behind BuiltProgramFolder() may be spelled with a
  // trailing slash or "..", while the output is compared letter by letter.
  EXPECT_EQ(run.out, QStringLiteral("orvanta-check: %1: 3 courses, 22 files checked: complete\n")
                         .arg(QDir::cleanPath(BuiltProgramFolder())));
  EXPECT_EQ(run.err, "") << "no progress bar when the output is not a terminal";
}

TEST(CheckCommandTest, ProblemsComeOneLineEachThenTheSummary) {
  TempProgramFolder tree;
  CopyDemoTree(tree);
  QFile::remove(tree.file("movie/2/kewen/4.swf"));
  QFile::remove(tree.file("flashplayer1.exe"));
  const CommandRun run = Check({tree.path()});
  EXPECT_EQ(run.exitCode, 1);
  // The whole output is compared, so the order of the findings and the singular forms count too.
  // The number of files stays 22, as in the untouched tree, although two are gone: a needed file
  // counts whether or not it is there.
  EXPECT_EQ(run.out.toStdString(),
            QStringLiteral("movie/2/kewen/4.swf: problem: missing, needed by course 2 “第二课 问候与介绍”\n"
                           "flashplayer1.exe: warning: missing: the program offers to start it\n"
                           "orvanta-check: %1: 3 courses, 22 files checked: 1 problem, 1 warning\n")
                .arg(tree.path())
                .toStdString());
}

TEST(CheckCommandTest, JsonTellsTheSame) {
  TempProgramFolder tree;
  CopyDemoTree(tree);
  QFile::remove(tree.file("music/click.wav"));
  const CommandRun run = Check({"--json", tree.path()});
  // The exit code follows the findings and not the output format: one problem gives 1 here as it
  // does in text.
  EXPECT_EQ(run.exitCode, 1);
  QJsonParseError error;
  const QJsonObject report = QJsonDocument::fromJson(run.out.toUtf8(), &error).object();
  // Stops here with the raw output if it is not JSON; otherwise every field below would fail
  // against an empty object and hide the cause.
  ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
  EXPECT_EQ(report["status"], "problems");
  EXPECT_EQ(report["problems"], 1);
  EXPECT_EQ(report["warnings"], 0);
  EXPECT_EQ(report["courses"], 3);
  EXPECT_EQ(report["findings"][0]["path"], "music/click.wav");
  EXPECT_EQ(report["findings"][0]["level"], "problem");
  EXPECT_EQ(report["tree"], tree.path());
}

// A movie whose sound is in Speex: a warning, which does not fail the check.
TEST(CheckCommandTest, ASoundThatCannotBeReplayedIsAWarningInTextAndJson) {
  TempProgramFolder tree;
  CopyDemoTree(tree);
  // In SWF's sound format byte the upper four bits name the codec, and 11 is Speex; 11 << 4 | 2 <<
  // 2 | 2 makes 186. The block holds 40 equal letters instead of coded sound, and the movie still
  // has to pass with no more than a warning.
  tree.write("movie/3/quanwen.swf", swf::Movie(Qt::white, {swf::SoundStreamHead(11 << 4 | 2 << 2 | 2, 320) +
                                                           swf::SoundStreamBlock(QByteArray(40, 's'))}));
  const CommandRun text = Check({tree.path()});
  EXPECT_EQ(text.exitCode, 0);
  // Only the start is compared, since the summary line with the tree's path follows.
  EXPECT_TRUE(text.out.startsWith(
      "movie/3/quanwen.swf: warning: its sound is in Speex: the player plays it but cannot replay its phrases\n"))
      << text.out.toStdString();
  // Runs on the same unchanged tree, so text and JSON must judge it alike: exit code 0, and the
  // status "complete" in spite of the warning.
  const CommandRun json = Check({"--json", tree.path()});
  EXPECT_EQ(json.exitCode, 0);
  const QJsonObject report = QJsonDocument::fromJson(json.out.toUtf8()).object();
  EXPECT_EQ(report["status"], "complete");
  EXPECT_EQ(report["warnings"], 1);
  EXPECT_EQ(report["findings"][0]["path"], "movie/3/quanwen.swf");
  EXPECT_EQ(report["findings"][0]["level"], "warning");
}

// One wrong way to call the command. The name becomes the end of the test's name, so it may hold
// only letters, digits and underscores.
struct BadCall {
  const char* name;
  QStringList arguments;
  const char* message;  // what stderr says, in its one line
};

// GoogleTest finds this by argument type when it prints a parameter, so it has to stay in the
// namespace of BadCall. Without it the parameter would be shown as raw bytes.
void PrintTo(const BadCall& c, std::ostream* os) {
  *os << c.name;
}

class BadCallTest : public testing::TestWithParam<BadCall> {};

TEST_P(BadCallTest, EndsWithOneLineAndExitCode2) {
  const CommandRun run = Check(GetParam().arguments);
  EXPECT_EQ(run.exitCode, 2);
  // Both streams are joined, so a second line on either of them breaks the count of one line
  // break.
  const QString said = run.out + run.err;
  EXPECT_EQ(said.count('\n'), 1) << said.toStdString();
  EXPECT_TRUE(said.contains(GetParam().message)) << said.toStdString();
}

// TwoFolders names two folders that exist on a usual Linux system, so that their number is the
// reason for the refusal and not a wrong path.
INSTANTIATE_TEST_SUITE_P(Calls, BadCallTest,
                         testing::Values(BadCall{"UnknownOption", {"--colour"}, "Unknown option 'colour'"},
                                         BadCall{"TwoFolders", {"/tmp", "/usr"}, "more than one folder"},
                                         BadCall{"MissingFolder",
                                                 {"/nonexistent/lessons"},
                                                 "/nonexistent/lessons: cannot check: no such folder"}),
                         [](const testing::TestParamInfo<BadCall>& info) { return info.param.name; });

TEST(CheckCommandTest, HelpAndVersionFollowTheUsualForm) {
  const CommandRun help = Check({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.startsWith("Usage: ")) << help.out.toStdString();
  EXPECT_TRUE(help.out.contains("--json"));
  const CommandRun version = Check({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  // ORVANTA_VERSION is compiled into this test, so the test and the command have to be built with
  // the same value.
  EXPECT_EQ(version.out, QStringLiteral("orvanta-check %1\n").arg(ORVANTA_VERSION));
}

}  // namespace
}  // namespace orvanta
