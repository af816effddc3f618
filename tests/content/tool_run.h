#pragma once
// Runs a command-line tool to the end, for tests that look at files through
// ffmpeg or mdbtools, or run the content generator.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace orvanta {

struct ToolResult {
  bool started = false;
  int exitCode = -1;
  QByteArray out, err;
};

ToolResult runTool(const QString& program, const QStringList& args,
                   const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(), int timeoutMs = 60000);

}  // namespace orvanta
