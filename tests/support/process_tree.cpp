/*
 * Walks /proc from one process down through the children listed by each of its threads. The
 * resulting list, parents first, serves both to add up memory and to kill a whole tree.
 */
#include "tests/support/process_tree.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <csignal>

namespace orvanta::e2e {
namespace {

// A process may end during the walk; its files then read as empty and it adds nothing.
QByteArray ReadProcFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void AddTree(pid_t pid, QList<pid_t>& out) {
  // Appended before its children are visited, which gives the parents-first order that KillTree()
  // reverses.
  out.append(pid);
  // Each thread lists the children it started.
  const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
  for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QByteArray children = ReadProcFile(tasks + '/' + task + "/children");
    for (const QByteArray& child : children.split(' ')) {
      bool ok = false;
      const pid_t childPid = child.trimmed().toInt(&ok);
      // The piece behind the last space is no number and is skipped; a process already listed is
      // not walked twice.
      if (ok && !out.contains(childPid)) AddTree(childPid, out);
    }
  }
}

}  // namespace

QList<pid_t> ProcessTree(pid_t pid) {
  QList<pid_t> tree;
  if (pid > 0) AddTree(pid, tree);
  return tree;
}

qint64 PssKiB(pid_t pid) {
  static const QRegularExpression pss(QStringLiteral("^Pss:\\s+(\\d+) kB"), QRegularExpression::MultilineOption);
  const QString rollup = QString::fromLatin1(ReadProcFile(QStringLiteral("/proc/%1/smaps_rollup").arg(pid)));
  // Without a match the captured text is empty and converts to 0, so a process that has ended
  // counts as nothing.
  return pss.match(rollup).captured(1).toLongLong();
}

qint64 TreePssKiB(pid_t pid) {
  qint64 total = 0;
  for (pid_t member : ProcessTree(pid)) total += PssKiB(member);
  return total;
}

void KillTree(pid_t pid) {
  // The list is complete before the first kill, because children of a dead parent are handed to
  // another process and could no longer be found from `pid`.
  const QList<pid_t> tree = ProcessTree(pid);
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) ::kill(*it, SIGKILL);
}

void Stop(QProcess& process) {
  if (process.state() == QProcess::NotRunning) return;
  process.terminate();
  if (process.waitForFinished(5000)) return;
  process.kill();
  process.waitForFinished(5000);
}

}  // namespace orvanta::e2e
