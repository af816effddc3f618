// The demo content generator on tables and tool sets made by the test: it
// stops with a message naming what is wrong before it makes anything, swaps
// in a fresh movie tree, and never touches the user's settings folder.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "tests/content/tool_run.h"

namespace orvanta {

namespace {

QString contentSource() {
  return ORVANTA_CONTENT_SOURCE;
}

// Creates the parent folders and replaces what the file held. A failed assertion here leaves this
// helper only; the calling test is marked as failed but runs on.
void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// A source folder holding `table` as movies.tsv and the real catalogue.
class Generator : public ::testing::Test {
 protected:
  // The program folder is deliberately not created: the tests of refused runs take its absence as
  // proof that nothing was made. A fatal failure here keeps the test body from running.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir().mkpath(source()));
    ASSERT_TRUE(QFile::copy(contentSource() + "/data.mdb", source() + "/data.mdb"));
  }
  QString source() const { return dir.filePath("source"); }
  QString program() const { return dir.filePath("program"); }
  void setTable(const QByteArray& table) { writeFile(source() + "/movies.tsv", table); }
  // bash is looked up in the test's own PATH and started by its full path, so an env with a
  // narrowed PATH affects what the script finds, not whether it starts.
  ToolResult run(const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    return runTool(QStandardPaths::findExecutable("bash"),
                   {contentSource() + "/make-demo-content.sh", source(), program()}, env);
  }
  QTemporaryDir dir;
};

const QByteArray oneMovie = "# a comment\n1/kewen/1.swf\t#204060\t第一课\t안녕하세요?\t你好！\n";

}  // namespace

// Runs the generator twice on the same program folder, with a settings file written in between.
// The second table lists only head.swf, so movie/1 from the first run has to vanish while
// system.ini keeps its exact bytes.
TEST_F(Generator, MakesTheListedMoviesAndReplacesTheTreeButKeepsSettings) {
  setTable(oneMovie);
  ToolResult r = run();
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(QFile::exists(program() + "/movie/1/kewen/1.swf"));
  EXPECT_TRUE(QFile::exists(program() + "/music/click.wav"));
  EXPECT_TRUE(QFile::exists(program() + "/data/data.mdb"));
  writeFile(program() + "/setting/system.ini", "[study]\nwenjianjia=2\n");

  setTable("head.swf\t#604020\t欢迎\t안녕!\t你好！\n");
  r = run();
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(QFile::exists(program() + "/movie/head.swf"));
  EXPECT_FALSE(QDir(program() + "/movie/1").exists()) << "a movie dropped from the table lingers";
  QFile ini(program() + "/setting/system.ini");
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  EXPECT_EQ(ini.readAll(), "[study]\nwenjianjia=2\n");
}

TEST_F(Generator, RefusesABadTableNamingTheLineAndMakesNothing) {
  const struct {
    QByteArray row;
    const char* message;
  } cases[] = {
      {"../escape.swf\t#204060\tx\t안녕\t你好\n", "not a relative .swf path"},
      {"/abs/1.swf\t#204060\tx\t안녕\t你好\n", "not a relative .swf path"},
      {"1/kewen/1.mp4\t#204060\tx\t안녕\t你好\n", "not a relative .swf path"},
      {"1/kewen/1.swf\tblue\tx\t안녕\t你好\n", "not a colour"},
      {"1/kewen/1.swf\t#204060\tx\t안녕\n", "5 tab-separated columns"},
      {"1/kewen/1.swf\t#204060\tx\t안녕\t你好\textra\n", "5 tab-separated columns"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row.toStdString());
    // A good row stands before the bad one, so a generator that made movies while still reading
    // the table would leave a program folder behind.
    setTable(oneMovie + c.row);
    const ToolResult r = run();
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains("movies.tsv line 3")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
    EXPECT_FALSE(QDir(program()).exists());
  }
}

// With one tool missing from PATH the generator names it and stops before
// making anything.
TEST_F(Generator, NamesAMissingToolAndMakesNothing) {
  setTable(oneMovie);
  // Every tool the script may call has to be in this list: one left out is absent from the
  // narrowed PATH as well, and the run could stop over the wrong tool.
  const QStringList needed = {"bash", "dirname", "ffmpeg", "espeak-ng", "sox", "soxi",  "awk",   "xargs",
                              "grep", "mkdir",   "rm",     "mv",        "cp",  "nproc", "mktemp"};
  for (const QString missing : {"ffmpeg", "espeak-ng", "sox"}) {
    SCOPED_TRACE(missing.toStdString());
    QTemporaryDir bin;
    for (const QString& tool : needed)
      if (tool != missing) {
        // If the machine itself lacks a tool, the lookup gives an empty path, the link fails and
        // the assertion names the tool.
        ASSERT_TRUE(QFile::link(QStandardPaths::findExecutable(tool), bin.filePath(tool))) << tool.toStdString();
      }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // PATH is replaced, not extended, so the left-out tool cannot be found in a system folder.
    env.insert("PATH", bin.path());
    const ToolResult r = run(env);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains("'" + missing.toUtf8() + "' is missing")) << r.err.toStdString();
    EXPECT_FALSE(QDir(program()).exists());
  }
}

}  // namespace orvanta
