/*
 * Finds the program folder the build made through the environment variable ORVANTA_PROGRAM_DIR and
 * copies its lesson files into a temporary folder. The paths are first collected relative to the
 * built folder, so one list names both source and target.
 */
#include "tests/tools/check/demo_tree_copy.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace orvanta {

QString BuiltProgramFolder() {
  return qEnvironmentVariable("ORVANTA_PROGRAM_DIR");
}

CatalogueHelper BuiltCatalogueHelper() {
  return {QDir(BuiltProgramFolder()).filePath(QString::fromLatin1(kCatalogueHelperName))};
}

void CopyDemoTree(const TempProgramFolder& folder) {
  const QDir from(BuiltProgramFolder());
  QStringList files = {QStringLiteral("flashplayer1.exe"), QStringLiteral("flashplayer2.exe")};
  for (const char* tree : {"movie", "data", "music", "magazine"}) {
    QDirIterator it(from.filePath(QString::fromLatin1(tree)), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files << from.relativeFilePath(it.next());
  }
  for (const QString& file : files) {
    // QFile::copy makes no folders and does not overwrite, so each parent is made first and the
    // target must not hold these files yet.
    QDir().mkpath(QFileInfo(folder.file(file)).path());
    if (!QFile::copy(from.filePath(file), folder.file(file)))
      throw std::runtime_error("cannot copy the demo's " + file.toStdString());
  }
  QDir(folder.path()).mkdir(QStringLiteral("setting"));
}

}  // namespace orvanta
