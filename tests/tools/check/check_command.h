#pragma once
// Runs the built orvanta-check as a command, with a time limit: a check that
// hangs is killed and fails the test instead of holding up the run.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orvanta {

struct CommandRun {
  int exitCode = -1;  // -1 when it crashed or was killed
  QString out, err;
};

// orvanta-check with `arguments`, started in `workingFolder` (the test's
// own when empty).
CommandRun RunCheck(const QStringList& arguments, const QString& workingFolder = {});

// orvanta-check on a folder named by raw bytes, started in the folder
// `from` (also bytes; the test's own when empty): a QString cannot carry
// them, as Qt turns the bytes that are not UTF-8 into U+FFFD.
CommandRun RunCheckOnBytes(const QByteArray& folder, const QByteArray& from = {});

}  // namespace orvanta
