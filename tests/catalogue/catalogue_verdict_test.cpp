/*
 * Checks how a parsed stream and the way the helper process ended are combined into one verdict.
 * Small builders make each kind of stream and each kind of run, and a table pairs them with the
 * expected failure. Several pairs carry two signs of trouble at once, which fixes the order in
 * which the causes are considered. Each verdict other than success must also come with a reason.
 */
#include "catalogue/catalogue_verdict.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/catalogue/print_catalogue_failure.h"

namespace orvanta {
namespace {

CatalogueStream Stream(std::uint32_t stored, std::size_t rows, bool complete) {
  CatalogueStream stream;
  stream.storedRowCount = stored;
  // The rows are left empty, as these cases depend on how many there are and not on their content.
  stream.rows.resize(rows);
  stream.complete = complete;
  return stream;
}

CatalogueStream Reported(HelperFailure code) {
  CatalogueStream stream;
  stream.failure = ReportedFailure{code, "told by the helper"};
  return stream;
}

// The helper may report a failure without text; the verdict must still give a reason of its own.
CatalogueStream ReportedWithoutReason() {
  CatalogueStream stream;
  stream.failure = ReportedFailure{HelperFailure::NoTable, ""};
  return stream;
}

CatalogueStream Garbled() {
  // This stream also lacks its end and has 1 row of 3, so the table shows that a format error
  // outranks both.
  CatalogueStream stream = Stream(3, 1, false);
  stream.formatError = "unexpected frame";
  return stream;
}

HelperRun Clean() {
  // The defaults describe a run that started, ended normally and returned 0; the builders below
  // each change one field.
  return {};
}
HelperRun NotStarted() {
  return {.started = false};
}
HelperRun TimedOut() {
  return {.timedOut = true};
}
HelperRun Capped() {
  return {.outputCapped = true};
}
HelperRun Crashed() {
  return {.crashed = true};
}
HelperRun ExitCode(int code) {
  return {.exitCode = code};
}

struct VerdictCase {
  const char* name;
  CatalogueStream stream;
  HelperRun run;
  CatalogueFailure expected;
};

void PrintTo(const VerdictCase& c, std::ostream* os) {
  *os << c.name;
}

class CatalogueVerdictTest : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(CatalogueVerdictTest, NamesWhatWentWrong) {
  const CatalogueVerdict verdict = JudgeCatalogueRead(GetParam().stream, GetParam().run);
  EXPECT_EQ(verdict.failure, GetParam().expected);
  // Holds in both directions: a success has no reason, and a failure is never without one.
  EXPECT_EQ(verdict.reason.empty(), GetParam().expected == CatalogueFailure::None);
}

// How the process ended can override a perfect stream: all 3 rows with an end marker still count
// as TimedOut or HelperCrashed. A failure the helper reported itself wins over exit code 1, since
// it is more precise, and hitting the output cap wins over the garbled stream it leaves behind.
// Row counts must match exactly, so 3 rows against a stored 2 fail just as 0 against 3 do.
INSTANTIATE_TEST_SUITE_P(
    Cases, CatalogueVerdictTest,
    ::testing::Values(
        VerdictCase{"AllRows", Stream(3, 3, true), Clean(), CatalogueFailure::None},
        VerdictCase{"EmptyTable", Stream(0, 0, true), Clean(), CatalogueFailure::None},
        VerdictCase{"MoreRowsThanStored", Stream(2, 3, true), Clean(), CatalogueFailure::RowCountMismatch},
        VerdictCase{"RowsInAnEmptyTable", Stream(0, 1, true), Clean(), CatalogueFailure::RowCountMismatch},
        VerdictCase{"FewerRowsThanStored", Stream(3, 0, true), Clean(), CatalogueFailure::RowCountMismatch},
        VerdictCase{"NoEndMarker", Stream(3, 3, false), Clean(), CatalogueFailure::Incomplete},
        VerdictCase{"NothingSent", CatalogueStream{}, Clean(), CatalogueFailure::Incomplete},
        VerdictCase{"Garbled", Garbled(), Clean(), CatalogueFailure::MalformedOutput},
        VerdictCase{"CannotOpen", Reported(HelperFailure::CannotOpen), Clean(), CatalogueFailure::CannotOpen},
        VerdictCase{"NoTable", Reported(HelperFailure::NoTable), ExitCode(1), CatalogueFailure::NoTable},
        VerdictCase{"MissingColumn", Reported(HelperFailure::MissingColumn), Clean(), CatalogueFailure::MissingColumn},
        VerdictCase{"ReportedWithoutReason", ReportedWithoutReason(), Clean(), CatalogueFailure::NoTable},
        VerdictCase{"CutShort", Reported(HelperFailure::CutShort), Clean(), CatalogueFailure::CutShort},
        VerdictCase{"NotStarted", CatalogueStream{}, NotStarted(), CatalogueFailure::HelperUnavailable},
        VerdictCase{"KilledAtTimeLimit", Stream(3, 3, true), TimedOut(), CatalogueFailure::TimedOut},
        VerdictCase{"KilledForOutput", Garbled(), Capped(), CatalogueFailure::TooMuchOutput},
        VerdictCase{"Crashed", Stream(3, 1, false), Crashed(), CatalogueFailure::HelperCrashed},
        VerdictCase{"CrashedAfterEnd", Stream(3, 3, true), Crashed(), CatalogueFailure::HelperCrashed},
        VerdictCase{"NonZeroExit", Stream(3, 3, true), ExitCode(3), CatalogueFailure::HelperCrashed}),
    [](const ::testing::TestParamInfo<VerdictCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvanta
