#include "catalogue/catalogue_verdict.h"

namespace orvanta {
namespace {

CatalogueFailure FromHelper(HelperFailure code) {
  switch (code) {
    case HelperFailure::CannotOpen:
      return CatalogueFailure::CannotOpen;
    case HelperFailure::NoTable:
      return CatalogueFailure::NoTable;
    case HelperFailure::MissingColumn:
      return CatalogueFailure::MissingColumn;
    case HelperFailure::CutShort:
      return CatalogueFailure::CutShort;
  }
  return CatalogueFailure::MalformedOutput;
}

}  // namespace

CatalogueVerdict JudgeCatalogueRead(const CatalogueStream& stream, const HelperRun& run) {
  // The helper's own report is the most precise reason there is.
  if (stream.failure) {
    const std::string& reason = stream.failure->reason;
    return {FromHelper(stream.failure->code), reason.empty() ? "the catalogue reader gave up" : reason};
  }
  if (!run.started) {
    return {CatalogueFailure::HelperUnavailable, "the catalogue reader could not be started"};
  }
  if (run.timedOut) {
    return {CatalogueFailure::TimedOut, "the catalogue reader did not finish in time"};
  }
  if (run.outputCapped) {
    return {CatalogueFailure::TooMuchOutput, "the catalogue reader sent more than the output limit"};
  }
  if (run.crashed || run.exitCode != 0) {
    return {CatalogueFailure::HelperCrashed,
            run.crashed ? "the catalogue reader crashed"
                        : "the catalogue reader failed with exit code " + std::to_string(run.exitCode)};
  }
  if (!stream.formatError.empty()) {
    return {CatalogueFailure::MalformedOutput, "unreadable output: " + stream.formatError};
  }
  if (!stream.complete) {
    return {CatalogueFailure::Incomplete, "the catalogue reader stopped before the end of the table"};
  }
  // Rows beyond the stored count come from damaged pages (a page read twice,
  // say) just as missing rows do: either way the table was not read as stored.
  if (stream.rows.size() != *stream.storedRowCount) {
    return {CatalogueFailure::RowCountMismatch, "read " + std::to_string(stream.rows.size()) +
                                                    " rows of a table that holds " +
                                                    std::to_string(*stream.storedRowCount)};
  }
  return {};
}

}  // namespace orvanta
