#include "services/settings_location.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/paths/program_path.h"
#include "platform/profile/atomic_replace.h"
#include "services/lesson_tree/tree_names.h"

namespace orvanta {
namespace {

// Whether a file can be made or replaced in `folder` (an atomic write puts a
// new file beside the old one and renames it).
bool CanWriteIn(const QString& folder) {
  const QFileInfo info(folder);
  return info.isDir() && info.isWritable();
}

void CopyAtomically(const QString& from, const QString& to) {
  QFile in(from);
  if (in.open(QIODevice::ReadOnly)) profile::ReplaceFile(to, in.readAll());
}

}  // namespace

SettingsLocation::SettingsLocation(QString treeFolder, QString userConfigFolder, bool ownTree)
    : treeFolder_(std::move(treeFolder)), userConfigFolder_(std::move(userConfigFolder)), ownTree_(ownTree) {}

QString SettingsLocation::SettingsFile() const {
  const QString treeFile = NativePath(treeFolder_, lesson_tree::kSettingsFile);
  if (TreeKeepsSettings()) return treeFile;
  const QString userFile = UserSettingsFile();
  if (!QFileInfo::exists(userFile) && QDir().mkpath(QFileInfo(userFile).path()) && QFileInfo::exists(treeFile))
    CopyAtomically(treeFile, userFile);
  return userFile;
}

// A relative value is ignored, as the XDG base directory rules say: the
// settings would otherwise depend on the folder the program started in.
QString SettingsLocation::UserConfigFolder() {
  const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
  return QDir::isAbsolutePath(configHome) ? configHome : QDir::homePath() + QStringLiteral("/.config");
}

// The tree's settings folder, made here when the tree has none, must take
// new files, and its settings file, if there is one, must be replaceable.
bool SettingsLocation::TreeKeepsSettings() const {
  const QFileInfo file(NativePath(treeFolder_, lesson_tree::kSettingsFile));
  if (!QFileInfo::exists(file.path())) QDir().mkdir(file.path());
  return CanWriteIn(file.path()) && (!file.exists() || file.isWritable());
}

// $XDG_CONFIG_HOME/orvanta/system.ini for the program's own lessons; for
// another tree, a folder named after the tree and a digest of its path, so
// two trees of the same name stay apart.
QString SettingsLocation::UserSettingsFile() const {
  QDir folder(QDir(userConfigFolder_).filePath(QStringLiteral("orvanta")));
  if (ownTree_) return folder.filePath(lesson_tree::kSettingsFileName);
  const QString tree = QFileInfo(treeFolder_).canonicalFilePath();
  const QByteArray digest = QCryptographicHash::hash(tree.toUtf8(), QCryptographicHash::Sha256).toHex().left(12);
  const QString name = QStringLiteral("%1-%2").arg(QFileInfo(tree).fileName(), QString::fromLatin1(digest));
  return QDir(folder.filePath(QStringLiteral("trees/") + name)).filePath(lesson_tree::kSettingsFileName);
}

}  // namespace orvanta
