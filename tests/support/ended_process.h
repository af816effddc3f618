#pragma once
// The pid of a process that ran and has ended: no process holds it now
// (until the system hands it out again, which takes a whole round of pids).
#include <QtGlobal>

namespace orvanta {

qint64 PidOfAnEndedProcess();

}  // namespace orvanta
