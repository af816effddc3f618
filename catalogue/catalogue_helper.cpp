#include "catalogue/catalogue_helper.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>

namespace orvanta {
namespace {

// How long a helper asked to stop may take to hand over its last rows.
constexpr int kStopGraceMs = 1000;
// How long to wait for a killed helper to be reaped.
constexpr int kReapMs = 3000;

void Kill(QProcess& process) {
  process.kill();
  process.waitForFinished(kReapMs);
}

}  // namespace

CatalogueHelper HelperBesideProgram() {
  return {QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(kCatalogueHelperName))};
}

HelperOutput RunCatalogueHelper(const CatalogueHelper& helper, const QString& databasePath) {
  HelperOutput out;
  QProcess process;
  process.setProgram(helper.program);
  process.setArguments({databasePath});
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());

  const QDeadlineTimer deadline(helper.timeLimit);
  process.start(QIODevice::ReadOnly);
  if (!process.waitForStarted(static_cast<int>(helper.timeLimit.count()))) {
    out.run.started = false;
    return out;
  }
  while (process.state() != QProcess::NotRunning) {
    if (deadline.hasExpired()) {
      out.run.timedOut = true;
      break;
    }
    if (!process.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
      // Output closed (or time is up): nothing more will come, so
      // wait for the end instead of polling a closed channel.
      process.waitForFinished(static_cast<int>(deadline.remainingTime()));
    }
    out.bytes += process.readAllStandardOutput();
    if (out.bytes.size() > helper.outputLimit) {
      out.run.outputCapped = true;
      break;
    }
  }
  if (out.run.outputCapped) {
    Kill(process);
    return out;
  }
  if (out.run.timedOut) {
    process.terminate();
    if (!process.waitForFinished(kStopGraceMs)) Kill(process);
    out.bytes += process.readAllStandardOutput();
    return out;
  }
  out.bytes += process.readAllStandardOutput();
  out.run.outputCapped = out.bytes.size() > helper.outputLimit;
  out.run.crashed = process.exitStatus() == QProcess::CrashExit;
  out.run.exitCode = process.exitCode();
  return out;
}

}  // namespace orvanta
