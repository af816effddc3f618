// orvanta-check [--json] [DIR]: checks a lesson tree before it ships.
#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "catalogue/catalogue_helper.h"
#include "platform/paths/text_path.h"
#include "tools/check/lesson_tree_check.h"
#include "tools/check/progress_bar.h"
#include "tools/check/report_format.h"
#include "tools/check/tree_listing.h"

namespace {

constexpr int kCannotCheck = 2;
// Trees smaller than this are checked before a progress bar would be seen.
constexpr int kFilesWorthABar = 200;

void Print(std::FILE* out, const QByteArray& bytes) {
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), out);
}

// The bytes of the argument that Qt read as `folder`: Qt turns bytes that
// are not UTF-8 into U+FFFD, which leads to no file.
QByteArray BytesOf(const QString& folder, int argc, char* argv[]) {
  for (int i = argc - 1; i > 0; --i)
    if (QString::fromLocal8Bit(argv[i]) == folder) return argv[i];
  return QFile::encodeName(folder);
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("orvanta-check"));
  QCoreApplication::setApplicationVersion(QStringLiteral(ORVANTA_VERSION));
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Checks a lesson tree as Orvanta will read it and reports every problem, one line each.\n"
                     "Exit status: 0 complete, 1 problems found, 2 could not check."));
  parser.addHelpOption();
  parser.addVersionOption();
  const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Print the report as JSON."));
  parser.addOption(json);
  parser.addPositionalArgument(QStringLiteral("DIR"),
                               QStringLiteral("The lesson tree (default: the lessons installed with the program)."),
                               QStringLiteral("[DIR]"));
  if (!parser.parse(app.arguments()) || parser.positionalArguments().size() > 1) {
    const QString error =
        parser.positionalArguments().size() > 1 ? QStringLiteral("more than one folder given") : parser.errorText();
    Print(stderr, QStringLiteral("orvanta-check: %1 (try --help)\n").arg(error).toLocal8Bit());
    return kCannotCheck;
  }
  if (parser.isSet(QStringLiteral("help"))) parser.showHelp(0);
  if (parser.isSet(QStringLiteral("version"))) parser.showVersion();

  const QStringList folders = parser.positionalArguments();
  QString tree = folders.isEmpty() ? QCoreApplication::applicationDirPath() : QDir::cleanPath(folders.first());
  QString shownTree = tree;
  orvanta::CheckReport report;
  if (!folders.isEmpty()) {
    const QByteArray bytes = BytesOf(folders.first(), argc, argv);
    bool textName = true;
    const QString shown = orvanta::TextFromNameBytes(bytes, &textName);
    if (!textName) shownTree = shown;
    // A tree whose path holds a name that is not UTF-8 is checked from
    // inside, through the process's link to its current folder: a path of
    // plain text that the catalogue reader, which inherits the folder, can
    // follow too.
    if (!textName || (QFileInfo(tree).isDir() && !orvanta::CanonicalPathIsText(tree))) {
      if (::chdir(bytes.constData()) != 0) report.cannotCheck = QString::fromLocal8Bit(std::strerror(errno));
      tree = QStringLiteral("/proc/self/cwd");
    }
  }
  if (report.cannotCheck.isEmpty()) {
    orvanta::ProgressBar bar(stderr, kFilesWorthABar);
    report = orvanta::CheckLessonTree({.tree = tree,
                                       .helper = orvanta::HelperBesideProgram(),
                                       .progress = [&](int done, int total) { bar.Show(done, total); }});
  }
  report.tree = shownTree;
  Print(stdout, parser.isSet(json) ? orvanta::FormatReportJson(report) : orvanta::FormatReportText(report).toUtf8());
  return report.ExitCode();
}
