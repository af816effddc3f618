// The Debian package that cpack makes of this build (test package_deb), read
// as Debian reads it: lintian's verdict, and what a user of the installed
// package finds in it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include "platform/movie/served_files.h"

namespace {

struct ToolRun {
  int exitCode = -1;
  QString output;  // standard output and error together
};

// Runs a tool to its end and returns its merged output. The time limit is a parameter because
// lintian needs far longer than the other tools.
ToolRun RunTool(const QString& program, const QStringList& arguments, int timeoutMs = 120000) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  if (!process.waitForFinished(timeoutMs)) {
    process.kill();
    process.waitForFinished();
    ADD_FAILURE() << program.toStdString() << " did not finish within " << timeoutMs / 1000 << " s";
  }
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, QString::fromUtf8(process.readAll())};
}

// Gives an empty string unless exactly one package is there: with two, nothing would tell which of
// them belongs to this build.
QString PackageFile() {
  const QDir dir(QStringLiteral(ORVANTA_PACKAGE_DIR));
  const QStringList packages = dir.entryList({QStringLiteral("*.deb")}, QDir::Files);
  return packages.size() == 1 ? dir.filePath(packages.first()) : QString();
}

// A path inside the unpacked package, e.g. "usr/bin/orvanta".
QString Unpacked(const QString& path) {
  // The path must be relative. QDir::filePath returns an absolute path unchanged, which would lead
  // to the running system instead of the unpacked package.
  return QDir(QStringLiteral(ORVANTA_PACKAGE_DIR "/root")).filePath(path);
}

// An unreadable file reads as empty text, so the caller's search in it fails and reports.
QString ReadText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Asked for a single field, dpkg-deb prints the bare value without the field's name; trimming
// removes the line end.
QString Field(const QString& name) {
  return RunTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), PackageFile(), name}).output.trimmed();
}

TEST(PackageTest, LintianReportsNoErrorAndNoWarning) {
  // This comes before the skip below, so a missing package is a failure even on a machine without
  // lintian.
  ASSERT_FALSE(PackageFile().isEmpty()) << "no package in " ORVANTA_PACKAGE_DIR;
  if (QStandardPaths::findExecutable(QStringLiteral("lintian")).isEmpty())
    GTEST_SKIP() << "lintian is not installed (scripts/setup.sh installs it)";
  // --fail-on makes warnings count in the exit code too, where lintian by default fails on errors
  // alone. Tags of lower severity still pass.
  const ToolRun lint = RunTool(QStringLiteral("lintian"),
                               {QStringLiteral("--fail-on"), QStringLiteral("error,warning"), PackageFile()}, 600000);
  EXPECT_EQ(lint.exitCode, 0) << lint.output.toStdString();
}

TEST(PackageTest, PackageAndCommandsShowTheProjectVersion) {
  // The comparison is exact, so a Debian revision added to the version, as in 1.2-1 for 1.2, would
  // fail.
  EXPECT_EQ(Field(QStringLiteral("Version")), ORVANTA_VERSION);
  for (const QString& command :
       {QStringLiteral("orvanta"), QStringLiteral("orvanta-check"), QStringLiteral("orvanta-study")}) {
    const ToolRun version = RunTool(Unpacked(QStringLiteral("usr/bin/") + command), {QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0) << version.output.toStdString();
    // The whole merged output must be one line such as "orvanta-check 1.2"; a stray message on
    // standard error breaks the match.
    EXPECT_EQ(version.output.trimmed(), command + QStringLiteral(" " ORVANTA_VERSION));
  }
}

TEST(PackageTest, MovieViewIsServedTheSystemHangulFontThroughALink) {
  // The program folder's fonts link leads, under /usr, to the folder of the
  // fonts-nanum package, which the package depends on. Here that folder is
  // laid into the unpacked package as a link to the system's.
  const QString nanum = QStringLiteral("/usr/share/fonts/truetype/nanum");
  const QFileInfo fonts(Unpacked(QStringLiteral("usr/lib/orvanta/fonts")));
  // isSymLink also holds for a link whose target does not exist yet, which is the state before the
  // font folder is laid in below.
  ASSERT_TRUE(fonts.isSymLink()) << "a copy of the font instead of a link";
  // Qt resolves a relative target against the link's own folder. The link has to be relative for
  // this to hold: an absolute one would point into the system's /usr and not into the unpacked
  // tree.
  EXPECT_EQ(fonts.symLinkTarget(), Unpacked(nanum.mid(1)));
  ASSERT_TRUE(QDir().mkpath(QFileInfo(Unpacked(nanum.mid(1))).path()));
  // The result is not checked because a second run finds the link already in place, and
  // QFile::link then returns false.
  QFile::link(nanum, Unpacked(nanum.mid(1)));
  const orvanta::ServedFiles served(Unpacked(QStringLiteral("usr/lib/orvanta")));
  // The answer is the real path in the system's font folder, with both links followed. The font
  // has to be installed on the machine that runs the test.
  EXPECT_EQ(served.FileFor(QStringLiteral("/fonts/NanumGothic.ttf")), nanum + QStringLiteral("/NanumGothic.ttf"));
  EXPECT_TRUE(Field(QStringLiteral("Depends")).split(QStringLiteral(", ")).contains(QStringLiteral("fonts-nanum")));
}

TEST(PackageTest, EveryCommandHasAManualPageMadeFromItsHelp) {
  // The commands are read from the package itself, so one added later is covered without a change
  // here.
  const QStringList commands =
      QDir(Unpacked(QStringLiteral("usr/bin"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
  // An empty listing would skip the loop and let the test pass without checking anything.
  EXPECT_GE(commands.size(), 2);
  for (const QString& command : commands) {
    const QString page = Unpacked(QStringLiteral("usr/share/man/man1/%1.1.gz").arg(command));
    ASSERT_TRUE(QFileInfo(page).isFile()) << command.toStdString();
    const ToolRun text = RunTool(QStringLiteral("gzip"), {QStringLiteral("-dc"), page});
    // The page is roff source, where a minus sign is written \- and the C++ literal doubles the
    // backslash.
    EXPECT_TRUE(text.output.contains(QStringLiteral(".SH NAME\n%1 \\- ").arg(command))) << text.output.toStdString();
    EXPECT_TRUE(text.output.contains(QStringLiteral("\"%1 " ORVANTA_VERSION "\"").arg(command)))
        << text.output.toStdString();
    // In roff this is --version in bold, an option that comes from the command's help.
    EXPECT_TRUE(text.output.contains(QStringLiteral("\\fB\\-\\-version\\fR"))) << text.output.toStdString();
  }
}

TEST(PackageTest, CopyrightNamesTheSwfPlayersVersionAndLicenceAsItsPackageStatesThem) {
  QFile manifest(QStringLiteral(ORVANTA_SOURCE_DIR "/node_modules/@ruffle-rs/ruffle/package.json"));
  ASSERT_TRUE(manifest.open(QIODevice::ReadOnly));
  const QJsonObject player = QJsonDocument::fromJson(manifest.readAll()).object();
  // The package states an SPDX expression; the copyright file uses Debian's
  // names, in which the MIT licence of this text is "Expat".
  QString licence = player.value(QStringLiteral("license")).toString();
  // For example, "(MIT OR Apache-2.0)" becomes "MIT or Apache-2.0" here and "Expat or Apache-2.0"
  // after the next line.
  licence.remove('(').remove(')').replace(QStringLiteral(" OR "), QStringLiteral(" or "));
  licence.replace(QStringLiteral("MIT"), QStringLiteral("Expat"));

  const QString copyright = ReadText(Unpacked(QStringLiteral("usr/share/doc/orvanta/copyright")));
  const qsizetype paragraph = copyright.indexOf(QStringLiteral("Files: node_modules/@ruffle-rs/ruffle/*\n"));
  ASSERT_GE(paragraph, 0) << copyright.toStdString();
  // Paragraphs end at a blank line. Cutting this one out keeps the two checks below from matching
  // the licence or version of another component.
  const QString files = copyright.mid(paragraph, copyright.indexOf(QStringLiteral("\n\n"), paragraph) - paragraph);
  EXPECT_TRUE(files.contains(QStringLiteral("\nLicense: ") + licence + '\n')) << files.toStdString();
  EXPECT_TRUE(files.contains(QStringLiteral("Ruffle ") + player.value(QStringLiteral("version")).toString()))
      << files.toStdString();
  // Each licence named also needs a paragraph of its own. The blank line in the pattern tells that
  // paragraph from the License line inside a Files paragraph, which follows a single line end.
  for (const QString& name : licence.split(QStringLiteral(" or ")))
    EXPECT_TRUE(copyright.contains(QStringLiteral("\n\nLicense: ") + name + '\n'))
        << "the text of " << name.toStdString();
}

}  // namespace
