#pragma once

// Runs the catalogue reader helper (libmdb lives there, see
// catalogue_stream.h) under a time limit and an output limit, and collects
// what it wrote to its standard output.

#include <QByteArray>
#include <QString>
#include <chrono>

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

// Starts the helper with the database path as its only argument (no shell),
// its standard error discarded. At the time limit asks it to stop (SIGTERM:
// it then hands over the rows it still holds) and kills it if it does not;
// kills it at once when it writes more than the output limit. Keeps whatever
// it sent until then.
HelperOutput RunCatalogueHelper(const CatalogueHelper& helper, const QString& databasePath);

}  // namespace orvanta
