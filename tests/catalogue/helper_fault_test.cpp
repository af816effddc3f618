// The player's side of a helper that crashes, hangs, floods or garbles its
// output: the read ends, says why, and keeps the rows sent before the fault.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <ostream>

#include "catalogue/read_catalogue.h"
#include "tests/catalogue/catalogue_fixtures.h"
#include "tests/support/temp_program_folder.h"

namespace orvanta {
namespace {

// The two rows the fake helper sends before it misbehaves.
const QList<CourseRecord> kFirstRows = {
    {QStringLiteral("第一课"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("0")},
    {QStringLiteral("第二课"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("3")},
};

// The fake helper reads its orders from the "database" file.
CatalogueReadResult ReadWithFakeHelper(const char* action, CatalogueHelper helper) {
  TempProgramFolder folder;
  folder.write(QStringLiteral("data/data.mdb"), QByteArray(action));
  helper.program = QStringLiteral(FAKE_CATALOGUE_READER);
  return ReadCatalogue(folder.path(), helper);
}

struct FaultCase {
  const char* action;
  CatalogueFailure expected;
  bool keepsFirstRows;
};

void PrintTo(const FaultCase& c, std::ostream* os) {
  *os << c.action;
}

class HelperFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(HelperFaultTest, EndsTheReadAndKeepsTheRowsSentBefore) {
  // Room for a busy test machine to start the fake helper; the hanging
  // cases wait this long.
  CatalogueHelper helper;
  helper.timeLimit = std::chrono::seconds(3);
  helper.outputLimit = 1 << 20;
  const CatalogueReadResult result = ReadWithFakeHelper(GetParam().action, helper);
  EXPECT_EQ(result.failure, GetParam().expected) << result.reason.toStdString();
  EXPECT_FALSE(result.reason.isEmpty());
  if (GetParam().keepsFirstRows) {
    EXPECT_EQ(result.records, kFirstRows);
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, HelperFaultTest,
                         ::testing::Values(FaultCase{"crash", CatalogueFailure::HelperCrashed, true},
                                           FaultCase{"segfault", CatalogueFailure::HelperCrashed, true},
                                           FaultCase{"hang", CatalogueFailure::TimedOut, true},
                                           FaultCase{"hang-closed", CatalogueFailure::TimedOut, true},
                                           FaultCase{"stubborn", CatalogueFailure::TimedOut, true},
                                           FaultCase{"exit-code", CatalogueFailure::HelperCrashed, true},
                                           FaultCase{"garbage", CatalogueFailure::MalformedOutput, true},
                                           FaultCase{"short", CatalogueFailure::RowCountMismatch, true},
                                           FaultCase{"silent", CatalogueFailure::Incomplete, false},
                                           FaultCase{"flood", CatalogueFailure::TooMuchOutput, false}),
                         [](const ::testing::TestParamInfo<FaultCase>& info) {
                           std::string name = info.param.action;
                           std::erase(name, '-');
                           return name;
                         });

TEST(HelperTimeLimitTest, HangingHelperIsKilledAtTheLimit) {
  CatalogueHelper helper;
  helper.timeLimit = std::chrono::milliseconds(1000);
  QElapsedTimer clock;
  clock.start();
  const CatalogueReadResult result = ReadWithFakeHelper("hang", helper);
  EXPECT_EQ(result.failure, CatalogueFailure::TimedOut);
  // Not a speed goal: the read must not wait for the helper beyond its limit.
  EXPECT_GE(clock.elapsed(), 1000);
  EXPECT_LT(clock.elapsed(), 10000);
}

}  // namespace
}  // namespace orvanta
