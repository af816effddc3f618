#include "tests/tools/check/check_command.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>

#include "tests/tools/check/demo_tree_copy.h"

namespace orvanta {
namespace {

// Generous on a loaded machine; a check of the demo tree takes a second.
constexpr int kLimitMs = 60000;

CommandRun Run(QProcess& process) {
  if (!process.waitForFinished(kLimitMs)) {
    process.kill();
    process.waitForFinished();
    ADD_FAILURE() << "orvanta-check did not finish within " << kLimitMs / 1000 << " s";
  }
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

QString Checker() {
  return QDir(BuiltProgramFolder()).filePath("orvanta-check");
}

}  // namespace

CommandRun RunCheck(const QStringList& arguments, const QString& workingFolder) {
  QProcess process;
  if (!workingFolder.isEmpty()) process.setWorkingDirectory(workingFolder);
  process.start(Checker(), arguments);
  return Run(process);
}

CommandRun RunCheckOnBytes(const QByteArray& folder, const QByteArray& from) {
  // The shell's printf makes the bytes from octal escapes, and cd and exec
  // take them unchanged.
  const auto escaped = [](const QByteArray& bytes) {
    QByteArray octal;
    for (const char byte : bytes) octal += QByteArray("\\") + QByteArray::number(static_cast<uchar>(byte), 8);
    return QString::fromLatin1(octal);
  };
  QProcess process;
  process.start("/bin/sh", {"-c", "cd \"$(printf \"$2\")\" && exec \"$0\" \"$(printf \"$1\")\"", Checker(),
                            escaped(folder), escaped(from.isEmpty() ? QByteArray(".") : from)});
  return Run(process);
}

}  // namespace orvanta
