/*
 * Runs a tool synchronously and hands back its exit code and both output streams.
 */
#include "tests/content/tool_run.h"

#include <QProcess>

namespace orvanta {

ToolResult runTool(const QString& program, const QStringList& args, const QProcessEnvironment& env, int timeoutMs) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(program, args);
  ToolResult r;
  r.started = p.waitForStarted();
  if (!r.started) return r;
  if (!p.waitForFinished(timeoutMs)) {
    // A timed-out tool returns with started true, exitCode still -1 and both outputs empty.
    p.kill();
    p.waitForFinished();
    return r;
  }
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = p.readAllStandardOutput();
  r.err = p.readAllStandardError();
  return r;
}

}  // namespace orvanta
