// Damaged copies of the fixtures read through the real helper: the read always
// ends, a failed read says why, and the rows read before the damage stay.

#include <gtest/gtest.h>

#include <QtEndian>
#include <algorithm>
#include <random>
#include <vector>

#include "catalogue/read_catalogue.h"
#include "tests/catalogue/catalogue_fixtures.h"
#include "tests/support/temp_program_folder.h"

namespace orvanta {
namespace {

constexpr qsizetype kPage = 4096;

// Where basic.mdb keeps the definition of table xzkc (with its stored row
// count) and its rows: found by content, not by fixed offsets.
qsizetype PageHolding(const QByteArray& database, const QString& text) {
  const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  const qsizetype at = database.indexOf(utf16);
  return at < 0 ? -1 : at / kPage;
}

qsizetype TableDefinitionPage(const QByteArray& database) {
  return PageHolding(database, QStringLiteral("wenjianjia"));
}

qsizetype RowPage(const QByteArray& database) {
  return PageHolding(database, QStringLiteral("Lesson 3"));
}

// Offset of the stored row count within a Jet 4 table definition page.
constexpr qsizetype kStoredRowCountOffset = 16;

// A Jet 4 data page: type 0x01, the page of its table's definition at 4 and
// the number of rows it holds at 12.
struct DataPage {
  qsizetype page;
  int rows;
};

std::vector<DataPage> DataPagesOf(const QByteArray& database, qsizetype definition) {
  std::vector<DataPage> pages;
  for (qsizetype page = 0; (page + 1) * kPage <= database.size(); ++page) {
    const char* at = database.constData() + page * kPage;
    if (at[0] == '\x01' && qFromLittleEndian<quint32>(at + 4) == definition)
      pages.push_back({page, qFromLittleEndian<quint16>(at + 12)});
  }
  return pages;
}

CatalogueReadResult Read(const QByteArray& database, CatalogueHelper helper = RealHelper()) {
  TempProgramFolder folder;
  folder.write(QStringLiteral("data/data.mdb"), database);
  return ReadCatalogue(folder.path(), helper);
}

// The rows of a read that stopped early are the first rows of the table.
void ExpectLeadingRows(const CatalogueReadResult& result) {
  const QList<CourseRecord> all = BasicRecords();
  ASSERT_LE(result.records.size(), all.size());
  EXPECT_EQ(result.records, all.first(result.records.size()));
  EXPECT_EQ(result.ok(), result.records == all) << result.reason.toStdString();
  EXPECT_EQ(result.reason.isEmpty(), result.ok());
}

TEST(DamagedCatalogueTest, FixtureLayoutIsAsTheseTestsAssume) {
  const QByteArray database = FixtureBytes("basic.mdb");
  const qsizetype definition = TableDefinitionPage(database);
  ASSERT_GT(definition, 0);
  EXPECT_EQ(database[definition * kPage], '\x02');  // a table definition page
  EXPECT_EQ(qFromLittleEndian<quint32>(database.constData() + definition * kPage + kStoredRowCountOffset), 4u);
  EXPECT_GT(RowPage(database), definition);
}

TEST(DamagedCatalogueTest, RowsBeyondTheStoredCountAreMissing) {
  QByteArray database = FixtureBytes("basic.mdb");
  qToLittleEndian<quint32>(10, database.data() + TableDefinitionPage(database) * kPage + kStoredRowCountOffset);
  const CatalogueReadResult result = Read(database);
  EXPECT_EQ(result.failure, CatalogueFailure::RowCountMismatch);
  EXPECT_EQ(result.records, BasicRecords());
}

TEST(DamagedCatalogueTest, WipedRowPageIsATruncatedTable) {
  QByteArray database = FixtureBytes("basic.mdb");
  database.replace(RowPage(database) * kPage, kPage, QByteArray(kPage, '\0'));
  const CatalogueReadResult result = Read(database);
  EXPECT_EQ(result.failure, CatalogueFailure::RowCountMismatch);
  EXPECT_TRUE(result.records.isEmpty());
}

TEST(DamagedCatalogueTest, DuplicatedDataPageIsNotARowCountMatch) {
  // many.mdb spreads its 10,000 rows over data pages of different fill; the
  // fullest page copied over the emptiest yields rows twice and more rows in
  // all than the table says it holds.
  QByteArray database = FixtureBytes("many.mdb");
  const qsizetype definition = TableDefinitionPage(database);
  ASSERT_GT(definition, 0);
  const quint32 stored = qFromLittleEndian<quint32>(database.constData() + definition * kPage + kStoredRowCountOffset);
  const std::vector<DataPage> pages = DataPagesOf(database, definition);
  ASSERT_GE(pages.size(), 2u);
  const auto [emptiest, fullest] = std::minmax_element(
      pages.begin(), pages.end(), [](const DataPage& a, const DataPage& b) { return a.rows < b.rows; });
  ASSERT_LT(emptiest->rows, fullest->rows);
  database.replace(emptiest->page * kPage, kPage, database.mid(fullest->page * kPage, kPage));

  // 10,000 rows take well under a second, but far longer in a sanitized
  // build on a busy machine than the player's time limit allows.
  CatalogueHelper patient = RealHelper();
  patient.timeLimit = std::chrono::seconds(60);
  const CatalogueReadResult result = Read(database, patient);
  ASSERT_EQ(result.records.size(), qsizetype(stored) - emptiest->rows + fullest->rows)
      << "the damaged copy did not yield the duplicated rows; " << result.reason.toStdString();
  EXPECT_EQ(result.failure, CatalogueFailure::RowCountMismatch);
  EXPECT_FALSE(result.reason.isEmpty());
}

TEST(DamagedCatalogueTest, FileCutInsideAPageIsRefused) {
  const QByteArray full = FixtureBytes("basic.mdb");
  const CatalogueReadResult result = Read(full.first((RowPage(full) + 1) * kPage - 100));
  EXPECT_EQ(result.failure, CatalogueFailure::CutShort);
  EXPECT_TRUE(result.records.isEmpty());
}

class TruncatedCatalogueTest : public ::testing::TestWithParam<qsizetype> {};

TEST_P(TruncatedCatalogueTest, EndsWithTheLeadingRows) {
  const QByteArray full = FixtureBytes("basic.mdb");
  // Negative sizes count back from the end of the file.
  const qsizetype size = GetParam() >= 0 ? GetParam() : full.size() + GetParam();
  ExpectLeadingRows(Read(full.first(size)));
}

INSTANTIATE_TEST_SUITE_P(Sizes, TruncatedCatalogueTest,
                         ::testing::Values(1, 100, 2047, 4096, 3 * kPage + 5, 15 * kPage, 25 * kPage, 26 * kPage + 1000,
                                           -kPage, -1));

// Random bytes over the pages that matter (file header, system catalogue and
// its entry for xzkc, the table's definition and rows): whatever libmdb makes of them, the read
// ends and reports consistently. Seeds are fixed so a failure can be replayed.
class OverwrittenCatalogueTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(OverwrittenCatalogueTest, ReadEndsAndReportsConsistently) {
  QByteArray database = FixtureBytes("basic.mdb");
  std::mt19937 random(GetParam());
  const qsizetype pages[] = {
      0, 1, 2, PageHolding(database, QStringLiteral("xzkc")), TableDefinitionPage(database), RowPage(database)};
  const qsizetype page = pages[random() % std::size(pages)];
  const qsizetype length = qsizetype{1} << (random() % 10);  // 1 to 512 bytes
  const qsizetype start = page * kPage + static_cast<qsizetype>(random() % (kPage - length));
  for (qsizetype i = start; i < start + length; ++i) database[i] = static_cast<char>(random());

  const CatalogueReadResult result = Read(database);
  EXPECT_EQ(result.reason.isEmpty(), result.ok());
}

INSTANTIATE_TEST_SUITE_P(Seeds, OverwrittenCatalogueTest, ::testing::Range(1u, 33u));

}  // namespace
}  // namespace orvanta
