#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace orvanta {

// A program folder of the test's own, removed afterwards.
class TempProgramFolder {
 public:
  TempProgramFolder();
  QString path() const { return dir_.path(); }
  // Native path of a relative path inside the folder ("setting/system.ini").
  QString file(const QString& relative) const { return dir_.filePath(relative); }
  // Writes `bytes` to a file, making its folders.
  void write(const QString& relative, const QByteArray& bytes) const;
  QByteArray read(const QString& relative) const;

 private:
  QTemporaryDir dir_;
};

}  // namespace orvanta
