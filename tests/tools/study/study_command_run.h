#pragma once
// orvanta-study, the built command, run as a test runs it.
#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class QTemporaryDir;

namespace orvanta {

struct CommandRun {
  int exitCode = -1;  // -1 when it crashed or was killed
  QString out, err;
};

// Runs orvanta-study with `arguments`; a run that does not end within a
// minute (generous on a loaded machine) is killed and fails the test.
CommandRun RunStudyCommand(const QStringList& arguments,
                           const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// Writes `bytes` to the file `name` in `dir`; returns its path.
QString WriteTestFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes);

}  // namespace orvanta
