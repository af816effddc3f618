#pragma once

// Whether a read of the catalogue succeeded, judged from what the helper
// process did and what its stream said. A plain function, so every way a
// read can end is testable without starting a process.

#include <string>

#include "catalogue/catalogue_stream.h"

namespace orvanta {

enum class CatalogueFailure {
  None,
  HelperUnavailable,  // the helper program could not be started
  TimedOut,           // killed at the time limit
  TooMuchOutput,      // killed for sending more than the output limit
  HelperCrashed,      // ended by a signal or with a non-zero exit code
  CannotOpen,         // reported by the helper
  NoTable,            // reported by the helper
  MissingColumn,      // reported by the helper
  CutShort,           // reported by the helper
  MalformedOutput,    // bytes that are not a valid stream
  Incomplete,         // the helper ended without its end marker
  RowCountMismatch,   // more or fewer rows than the table says it holds
};

// How the helper process ended.
struct HelperRun {
  bool started = true;
  bool timedOut = false;
  bool outputCapped = false;
  bool crashed = false;  // ended by a signal
  int exitCode = 0;
};

struct CatalogueVerdict {
  CatalogueFailure failure = CatalogueFailure::None;
  std::string reason;  // for logs and tests; empty when the read succeeded
};

CatalogueVerdict JudgeCatalogueRead(const CatalogueStream& stream, const HelperRun& run);

}  // namespace orvanta
