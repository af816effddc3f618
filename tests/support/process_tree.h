#pragma once
// A process and the processes it started (the web engine's helpers), read
// from /proc.
#include <sys/types.h>

#include <QList>

class QProcess;

namespace orvanta::e2e {

// `pid` and all its descendants, parents before children.
QList<pid_t> ProcessTree(pid_t pid);

// Proportional set size of the one process in KiB.
qint64 PssKiB(pid_t pid);

// Proportional set size of the whole tree in KiB: shared pages are counted
// once across the tree, so the sum is what the program costs the machine.
qint64 TreePssKiB(pid_t pid);

// Sends SIGKILL to every process of the tree, children first, so none is
// left behind when the program stops answering.
void KillTree(pid_t pid);

// Asks a helper the test started (a display server, a window manager) to
// end, and kills it if it has not within a few seconds.
void Stop(QProcess& process);

}  // namespace orvanta::e2e
