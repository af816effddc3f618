// `cmake --install` of the build into a folder of the test's own: the
// program folder, the commands, and what the desktop needs to list the
// program, checked with the desktop's own validators.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

namespace {

// The exit code stays -1 for a tool that was killed or crashed, so a check against 0 cannot pass
// by accident.
struct ToolRun {
  int exitCode = -1;
  QString output;  // standard output and error together
};

ToolRun RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  // This must be set before the start. Merging also lets a test that expects empty output catch
  // messages written to standard error.
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  if (!process.waitForFinished(120000)) {
    // The second wait lets the killed process end before QProcess is destroyed. Its exit status is
    // then no longer NormalExit, so the caller gets -1 along with the recorded failure.
    process.kill();
    process.waitForFinished();
    ADD_FAILURE() << program.toStdString() << " did not finish within 120 s";
  }
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, QString::fromUtf8(process.readAll())};
}

// One installation serves the whole suite, because installing is slow and the tests just read the
// result. The prefix is therefore static, made before the first test and deleted, folder and all,
// after the last.
class InstallTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    prefix_ = new QTemporaryDir;
    // --prefix overrides the prefix the build was configured with, so the files land in the
    // temporary folder.
    const ToolRun install =
        RunTool(QStringLiteral(CMAKE_COMMAND), {"--install", ORVANTA_BUILD_DIR, "--prefix", prefix_->path()});
    ASSERT_EQ(install.exitCode, 0) << install.output.toStdString();
  }
  static void TearDownTestSuite() {
    delete prefix_;
    prefix_ = nullptr;
  }
  // Valid between suite set-up and tear-down, as it dereferences prefix_. It builds a path without
  // checking that anything exists there.
  static QString Installed(const QString& relative) { return QDir(prefix_->path()).filePath(relative); }

  static QTemporaryDir* prefix_;
};

QTemporaryDir* InstallTest::prefix_ = nullptr;

TEST_F(InstallTest, ProgramFolderHoldsTheProgramsThePlayerAndTheDemoLessons) {
  for (const char* program : {"orvanta", "orvanta-catalogue-reader", "orvanta-check", "orvanta-study",
                              "flashplayer1.exe", "flashplayer2.exe", "magazine/入门基础.exe"}) {
    EXPECT_TRUE(QFileInfo(Installed(QStringLiteral("lib/orvanta/") + program)).isExecutable()) << program;
  }
  for (const char* file : {"ruffle/ruffle.js", "fonts/NanumGothic.ttf", "assets/main.layout", "assets/icon/orvanta.png",
                           "movie/head.swf", "movie/1/danci/1.swf", "data/data.mdb", "music/click.wav"}) {
    EXPECT_TRUE(QFileInfo(Installed(QStringLiteral("lib/orvanta/") + file)).isFile()) << file;
  }
  EXPECT_FALSE(QFileInfo::exists(Installed("lib/orvanta/setting/system.ini"))) << "no settings of the build's own runs";
}

TEST_F(InstallTest, CommandsLeadToTheProgramFolder) {
  for (const char* command : {"orvanta", "orvanta-check", "orvanta-study"}) {
    const QFileInfo link(Installed(QStringLiteral("bin/") + command));
    // Both sides are resolved through every link. A dangling link in bin gives an empty path and
    // so differs from the program's.
    EXPECT_EQ(link.canonicalFilePath(),
              QFileInfo(Installed(QStringLiteral("lib/orvanta/") + command)).canonicalFilePath());
  }
}

TEST_F(InstallTest, InstalledCheckFindsTheDemoLessonsComplete) {
  // Started through the link in bin, the command has to find its program folder from there. The
  // expected path is canonical because the temporary folder may itself lie behind a link.
  const ToolRun check = RunTool(Installed("bin/orvanta-check"), {});
  EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
  EXPECT_TRUE(check.output.contains(QFileInfo(Installed("lib/orvanta")).canonicalFilePath() + ": 3 courses"))
      << check.output.toStdString();
}

TEST_F(InstallTest, DesktopEntryIsValidAndNamesTheProgramInBothLanguages) {
  const QString entry = Installed("share/applications/org.orvanta.Orvanta.desktop");
  const ToolRun validate = RunTool("desktop-file-validate", {entry});
  EXPECT_EQ(validate.exitCode, 0);
  // The validator can print warnings and still exit with 0, so the output has to be empty as well.
  EXPECT_EQ(validate.output, "") << "no warnings either";
  // A desktop entry has the shape of an INI file, a group in brackets with key=value lines, so
  // QSettings can read it.
  QSettings desktop(entry, QSettings::IniFormat);
  desktop.beginGroup("Desktop Entry");
  // Exec is a bare name that the desktop looks up on the PATH, hence the check that bin holds a
  // command of that name.
  EXPECT_EQ(desktop.value("Exec").toString(), "orvanta");
  EXPECT_TRUE(QFileInfo(Installed("bin/orvanta")).exists());
  EXPECT_EQ(desktop.value("Icon").toString(), "orvanta");
  EXPECT_TRUE(desktop.value("Categories").toString().split(';').contains("Education"));
  EXPECT_FALSE(desktop.value("Name").toString().isEmpty());
  EXPECT_TRUE(desktop.value("Name[zh_CN]").toString().contains("韩语"));
}

TEST_F(InstallTest, MetainfoIsValidAndLaunchesTheDesktopEntry) {
  const QString metainfo = Installed("share/metainfo/org.orvanta.Orvanta.metainfo.xml");
  // --no-net keeps the validator off the network, so the result does not depend on a connection.
  const ToolRun validate = RunTool("appstreamcli", {"validate", "--no-net", metainfo});
  EXPECT_EQ(validate.exitCode, 0) << validate.output.toStdString();
  // Issue lines start with their severity letter. The multiline option lets ^ match at each line;
  // without it just the start of the whole output would be tested.
  EXPECT_FALSE(validate.output.contains(QRegularExpression("^[EWI]: ", QRegularExpression::MultilineOption)))
      << "no error, warning or note either: " << validate.output.toStdString();
  QFile file(metainfo);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  EXPECT_TRUE(text.contains("<launchable type=\"desktop-id\">org.orvanta.Orvanta.desktop</launchable>"));
  // The closing quote belongs to the pattern: version 1.2 must not be satisfied by an entry for
  // 1.2.1.
  EXPECT_TRUE(text.contains(QStringLiteral("<release version=\"%1\"").arg(ORVANTA_VERSION)));
}

TEST_F(InstallTest, MetainfoScreenshotsAreTheRepositorysPublishedOverHttps) {
  QFile file(Installed("share/metainfo/org.orvanta.Orvanta.metainfo.xml"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  // The capture is the last path segment: an address ending in screenshots/main.png yields
  // main.png.
  const QRegularExpression image("<image type=\"source\">https://[^<]+/([^/<]+)</image>");
  int images = 0;
  for (const QRegularExpressionMatch& match : image.globalMatch(text)) {
    ++images;
    const QImage picture(QStringLiteral(ORVANTA_SOURCE_DIR "/packaging/screenshots/") + match.captured(1));
    // QImage is null for a file that is absent and also for one it cannot decode.
    EXPECT_FALSE(picture.isNull()) << match.captured(1).toStdString() << " is not in packaging/screenshots";
  }
  // The blank after the tag name keeps the enclosing <screenshots> element out of the count.
  EXPECT_EQ(images, text.count("<screenshot ")) << "every screenshot is an https image";
  // Without this, a metainfo file with no screenshots would pass, 0 being equal to 0.
  EXPECT_GE(images, 1);
}

TEST_F(InstallTest, IconsInTheHicolorThemeAtEachSize) {
  for (int size : {48, 128, 256}) {
    const QImage icon(Installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/orvanta.png").arg(size)));
    // Both %1 take the size, giving 48x48 for 48. A missing icon loads as a null image of size 0 x
    // 0 and fails here.
    EXPECT_EQ(icon.size(), QSize(size, size)) << size;
    EXPECT_TRUE(icon.hasAlphaChannel()) << "rounded corners see through";
  }
}

}  // namespace
