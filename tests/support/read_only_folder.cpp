/*
 * Takes write permission from a path for the object's life, falling back on the immutable
 * attribute, and gives the owner access again on destruction.
 */
#include "tests/support/read_only_folder.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace orvanta {

ReadOnlyFolder::ReadOnlyFolder(QString path) : path_(std::move(path)) {
  QFile::setPermissions(path_, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                   QFile::ReadOther | QFile::ExeOther);
  if (QFileInfo(path_).isWritable()) immutable_ = QProcess::execute("chattr", {"+i", path_}) == 0;
}

ReadOnlyFolder::~ReadOnlyFolder() {
  // The attribute goes first: an immutable folder refuses a change of its permission bits.
  if (immutable_) QProcess::execute("chattr", {"-i", path_});
  QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool ReadOnlyFolder::IsReadOnly() const {
  return !QFileInfo(path_).isWritable();
}

}  // namespace orvanta
