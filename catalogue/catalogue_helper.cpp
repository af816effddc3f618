#include "catalogue/catalogue_helper.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <optional>

namespace orvanta {
namespace {

// How long a helper asked to stop may take to hand over its last rows.
constexpr std::chrono::milliseconds kStopGrace{1000};
// How long to wait for a killed helper to be reaped.
constexpr int kReapMs = 3000;

}  // namespace

CatalogueHelper HelperBesideProgram() {
  return {QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(kCatalogueHelperName))};
}

CatalogueHelperProcess::CatalogueHelperProcess(const CatalogueHelper& helper, const QString& databasePath, Done done)
    : outputLimit_(helper.outputLimit), done_(std::move(done)) {
  process_.setProgram(helper.program);
  process_.setArguments({databasePath});
  process_.setStandardInputFile(QProcess::nullDevice());
  process_.setStandardErrorFile(QProcess::nullDevice());
  connect(&process_, &QProcess::readyReadStandardOutput, this, &CatalogueHelperProcess::Collect);
  connect(&process_, &QProcess::finished, this, &CatalogueHelperProcess::Finished);
  connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart || ended_) return;
    out_.run.started = false;
    End();
  });
  // A coarse timer may fire a little early; the limit is a promise to the helper.
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &CatalogueHelperProcess::TimeUp);
  timer_.start(helper.timeLimit);
  process_.start(QIODevice::ReadOnly);
}

CatalogueHelperProcess::~CatalogueHelperProcess() {
  disconnect(&process_, nullptr, this, nullptr);
  if (process_.state() == QProcess::NotRunning) return;
  process_.kill();
  process_.waitForFinished(kReapMs);
}

void CatalogueHelperProcess::Collect() {
  if (ended_) return;
  out_.bytes += process_.readAllStandardOutput();
  if (out_.bytes.size() <= outputLimit_) return;
  out_.run.outputCapped = true;
  process_.kill();
  End();
}

void CatalogueHelperProcess::Finished(int exitCode, QProcess::ExitStatus status) {
  if (ended_) return;
  Collect();
  if (ended_) return;
  // A helper stopped at the time limit ends by the signal it was sent.
  if (!out_.run.timedOut) {
    out_.run.crashed = status == QProcess::CrashExit;
    out_.run.exitCode = exitCode;
  }
  End();
}

void CatalogueHelperProcess::TimeUp() {
  if (process_.state() == QProcess::Starting) {
    out_.run.started = false;
    process_.kill();
    End();
  } else if (!out_.run.timedOut) {
    out_.run.timedOut = true;
    process_.terminate();
    timer_.start(kStopGrace);
  } else {
    process_.kill();
    Collect();
    if (!ended_) End();
  }
}

void CatalogueHelperProcess::End() {
  ended_ = true;
  timer_.stop();
  // Queued, so that `done` never runs inside the constructor or a signal of
  // the process, and never after this object is gone.
  QMetaObject::invokeMethod(
      this, [this] { std::exchange(done_, nullptr)(std::move(out_)); }, Qt::QueuedConnection);
}

HelperOutput RunCatalogueHelper(const CatalogueHelper& helper, const QString& databasePath) {
  std::optional<HelperOutput> output;
  QEventLoop loop;
  const CatalogueHelperProcess process(helper, databasePath, [&](HelperOutput out) {
    output = std::move(out);
    loop.quit();
  });
  loop.exec();
  return std::move(*output);
}

}  // namespace orvanta
