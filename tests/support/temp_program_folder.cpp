/*
 * Makes a temporary folder and writes and reads files in it by relative path, throwing when the
 * folder or a file cannot be made.
 */
#include "tests/support/temp_program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace orvanta {

TempProgramFolder::TempProgramFolder() {
  if (!dir_.isValid()) throw std::runtime_error("cannot make a temporary folder");
}

void TempProgramFolder::write(const QString& relative, const QByteArray& bytes) const {
  const QString path = file(relative);
  QDir().mkpath(QFileInfo(path).path());
  QFile out(path);
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
    throw std::runtime_error("cannot write " + path.toStdString());
}

QByteArray TempProgramFolder::read(const QString& relative) const {
  QFile in(file(relative));
  // A file that cannot be opened reads as empty, just like one with nothing in it.
  if (!in.open(QIODevice::ReadOnly)) return {};
  return in.readAll();
}

}  // namespace orvanta
