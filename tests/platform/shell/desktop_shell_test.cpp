// The desktop shell for real: programs started as processes of their own,
// files and addresses handed to the desktop's opener.
#include "platform/shell/desktop_shell.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDesktopServices>
#include <QFile>
#include <QObject>
#include <QTest>
#include <QUrl>

#include "tests/support/temp_program_folder.h"

namespace orvanta {
namespace {

// Stands in for the desktop's opener: records what it was asked to open.
class RecordingOpener : public QObject {
  Q_OBJECT
 public:
  explicit RecordingOpener(const QString& scheme) : scheme_(scheme) {
    QDesktopServices::setUrlHandler(scheme_, this, "open");
  }
  ~RecordingOpener() override { QDesktopServices::unsetUrlHandler(scheme_); }
  QList<QUrl> opened;

 public slots:
  void open(const QUrl& url) { opened << url; }

 private:
  QString scheme_;
};

void MakeExecutable(const TempProgramFolder& folder, const QString& relative, const QByteArray& content) {
  folder.write(relative, content);
  QFile::setPermissions(folder.file(relative), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(DesktopShell, MissingProgramIsReportedAsMissing) {
  TempProgramFolder folder;
  DesktopShell shell;
  EXPECT_EQ(shell.StartProgram(folder.file("magazine/入门基础.exe")), StartOutcome::Missing);
}

TEST(DesktopShell, FolderIsRefused) {
  TempProgramFolder folder;
  folder.write("magazine/入门基础.exe/inside", "");
  DesktopShell shell;
  EXPECT_EQ(shell.StartProgram(folder.file("magazine/入门基础.exe")), StartOutcome::Refused);
}

// The program runs on its own, in its own folder, and the shell does not
// wait for it: the marker appears only after the start has returned.
TEST(DesktopShell, StartsAnExecutableDetachedInItsOwnFolder) {
  TempProgramFolder folder;
  MakeExecutable(folder, "magazine/入门基础.exe", "#!/bin/sh\nsleep 1\necho started > marker\n");
  DesktopShell shell;
  EXPECT_EQ(shell.StartProgram(folder.file("magazine/入门基础.exe")), StartOutcome::Started);
  EXPECT_FALSE(QFile::exists(folder.file("magazine/marker")));
  EXPECT_TRUE(QTest::qWaitFor([&] { return folder.read("magazine/marker") == "started\n"; }, 10000));
}

// Characters a command shell would interpret stay part of the file name.
TEST(DesktopShell, PathIsNeverInterpretedByACommandShell) {
  TempProgramFolder folder;
  const QString name = "magazine/a b;touch injected$(touch injected2)'.exe";
  MakeExecutable(folder, name, "#!/bin/sh\necho started > marker\n");
  DesktopShell shell;
  EXPECT_EQ(shell.StartProgram(folder.file(name)), StartOutcome::Started);
  EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(folder.file("magazine/marker")); }, 10000));
  EXPECT_FALSE(QFile::exists(folder.file("magazine/injected")));
  EXPECT_FALSE(QFile::exists(folder.file("magazine/injected2")));
}

TEST(DesktopShell, ExecutableTheSystemCannotRunIsRefused) {
  TempProgramFolder folder;
  MakeExecutable(folder, "magazine/入门基础.exe", QByteArray("MZ\x90\0\x03\0\0\0", 8));
  DesktopShell shell;
  EXPECT_EQ(shell.StartProgram(folder.file("magazine/入门基础.exe")), StartOutcome::Refused);
}

TEST(DesktopShell, OtherFilesGoToTheDesktopOpener) {
  TempProgramFolder folder;
  folder.write("magazine/入门基础.html", "<p>hello</p>");
  RecordingOpener opener("file");
  DesktopShell shell;
  EXPECT_EQ(shell.StartProgram(folder.file("magazine/入门基础.html")), StartOutcome::Started);
  ASSERT_EQ(opener.opened.size(), 1);
  EXPECT_EQ(opener.opened.front().toLocalFile(), folder.file("magazine/入门基础.html"));
}

// The tests run on Qt's offscreen platform, which has no opener of its own.
TEST(DesktopShell, FileNoOpenerTakesIsRefused) {
  TempProgramFolder folder;
  folder.write("magazine/入门基础.html", "<p>hello</p>");
  DesktopShell shell;
  EXPECT_EQ(shell.StartProgram(folder.file("magazine/入门基础.html")), StartOutcome::Refused);
}

TEST(DesktopShell, OpensAnAddressWithTheDesktopHandler) {
  RecordingOpener opener("https");
  DesktopShell shell;
  EXPECT_TRUE(shell.OpenAddress("https://www.orvanta.example/"));
  ASSERT_EQ(opener.opened.size(), 1);
  EXPECT_EQ(opener.opened.front(), QUrl("https://www.orvanta.example/"));
}

TEST(DesktopShell, AddressNoHandlerTakesOrThatIsMalformedFails) {
  RecordingOpener opener("https");
  DesktopShell shell;
  EXPECT_FALSE(shell.OpenAddress("http://www.orvanta.example/"));
  EXPECT_FALSE(shell.OpenAddress("https://www.orvanta.example:port/"));
  EXPECT_FALSE(shell.OpenAddress(""));
  EXPECT_TRUE(opener.opened.isEmpty());
}

}  // namespace
}  // namespace orvanta

#include "desktop_shell_test.moc"
