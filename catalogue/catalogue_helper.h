#pragma once

// Runs the catalogue reader helper (libmdb lives there, see
// catalogue_stream.h) under a time limit and an output limit, and collects
// what it wrote to its standard output.

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>

#include "catalogue/catalogue_verdict.h"

namespace orvanta {

inline constexpr char kCatalogueHelperName[] = "orvanta-catalogue-reader";

struct CatalogueHelper {
  QString program;  // path of the helper executable
  // A healthy read of a large catalogue takes a fraction of a second; a
  // damaged file can make libmdb loop forever.
  std::chrono::milliseconds timeLimit{5000};
  // Far above any real catalogue's output (10,000 courses send about
  // 0.5 MiB); stops a helper that repeats rows endlessly.
  qint64 outputLimit = 32 * 1024 * 1024;
};

// The helper installed beside the running program.
CatalogueHelper HelperBesideProgram();

struct HelperOutput {
  QByteArray bytes;
  HelperRun run;
};

// One run of the helper, driven by the event loop so that nothing waits on
// it: the helper gets the database path as its only argument (no shell), its
// standard error is discarded. At the time limit it is asked to stop
// (SIGTERM: it then hands over the rows it still holds) and killed if it
// does not; it is killed at once when it writes more than the output limit.
// Whatever it sent until then is kept.
class CatalogueHelperProcess final : public QObject {
 public:
  using Done = std::function<void(HelperOutput)>;

  // Starts the helper. `done` is called once, from the event loop (never
  // from within this constructor), when the run has ended; it must not
  // destroy this object.
  CatalogueHelperProcess(const CatalogueHelper& helper, const QString& databasePath, Done done);
  // Kills a helper still running; `done` is then never called.
  ~CatalogueHelperProcess() override;

 private:
  void Collect();
  void Finished(int exitCode, QProcess::ExitStatus status);
  void TimeUp();
  void End();

  qint64 outputLimit_;
  Done done_;
  QProcess process_;
  QTimer timer_;  // the time limit, then the grace given to stop
  HelperOutput out_;
  bool ended_ = false;
};

// The same run, waited for: runs a local event loop until the helper has
// ended.
HelperOutput RunCatalogueHelper(const CatalogueHelper& helper, const QString& databasePath);

}  // namespace orvanta
