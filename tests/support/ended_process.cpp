/*
 * Runs the command true to its end and returns the pid it had.
 */
#include "tests/support/ended_process.h"

#include <QProcess>

namespace orvanta {

qint64 PidOfAnEndedProcess() {
  QProcess process;
  process.start("true", {});
  process.waitForStarted(60000);
  // Read before the wait, since QProcess gives 0 once the process has ended.
  const qint64 pid = process.processId();
  process.waitForFinished(60000);
  return pid;
}

}  // namespace orvanta
