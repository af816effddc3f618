/*
 * Reads whole databases through ReadCatalogue and the real helper, and compares the rows, or the
 * kind of failure and its reason. Most tests put a fixture's bytes at data/data.mdb in a temporary
 * program folder; some first rename a field in those bytes to get a variant without another
 * fixture. The others leave the file out, move the folder or name a helper that does not exist.
 */
#include "catalogue/read_catalogue.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/catalogue/catalogue_fixtures.h"
#include "tests/support/temp_program_folder.h"

namespace orvanta {
namespace {

// The literals hold Chinese text, so they are decoded as UTF-8 and not as Latin-1.
QString Q(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// GoogleTest builds a new object for each test, so no test finds a database left in folder_ by
// another.
class ReadCatalogueTest : public ::testing::Test {
 protected:
  // May be called again within one test, as FileThatIsNoDatabaseFails does; each call puts its
  // bytes at the same path before reading.
  CatalogueReadResult ReadFile(const QByteArray& database) {
    folder_.write(QStringLiteral("data/data.mdb"), database);
    return ReadCatalogue(folder_.path(), RealHelper());
  }

  TempProgramFolder folder_;
};

// QList compares element by element, so a row that is moved, merged with its duplicate or dropped
// fails the test.
TEST_F(ReadCatalogueTest, DeliversEveryRowInTableOrderWithDuplicates) {
  const CatalogueReadResult result = ReadFile(FixtureBytes("basic.mdb"));
  EXPECT_TRUE(result.ok()) << result.reason.toStdString();
  EXPECT_EQ(result.records, BasicRecords());
}

TEST_F(ReadCatalogueTest, ReadsTheDemoCatalogue) {
  const CatalogueReadResult result = ReadFile(FixtureBytes("demo.mdb"));
  EXPECT_TRUE(result.ok()) << result.reason.toStdString();
  EXPECT_EQ(result.records, (QList<CourseRecord>{{Q("第一课 基本会话"), Q("1"), Q("3"), Q("0")},
                                                 {Q("第二课 问候与介绍"), Q("2"), Q("4"), Q("3")},
                                                 {Q("第三课 数字与时间"), Q("3"), Q("2"), Q("2")}}));
}

// A failed read can also come with an empty list, so ok() is what tells an empty table from a
// failure.
TEST_F(ReadCatalogueTest, EmptyTableIsNoError) {
  const CatalogueReadResult result = ReadFile(FixtureBytes("empty.mdb"));
  EXPECT_TRUE(result.ok()) << result.reason.toStdString();
  EXPECT_TRUE(result.records.isEmpty());
}

// In types.mdb the fields have other types (a double danci, an integer kewen),
// stand in another order among extra fields, and some are NULL.
const QList<CourseRecord> kTypesRecords = {
    {Q("第一课 基本会话"), Q("1"), Q("3"), Q("3")},
    {Q("第二课 问候语"), Q("2"), Q("-7"), Q("0.5")},
    {Q(""), Q(""), Q(""), Q("")},
    {Q(""), Q(""), Q("32767"), Q("40000")},
};

// Builds a locale whose numbers use a decimal comma (only LC_NUMERIC, from
// the de_DE source), so the test does not depend on the machine's locales.
bool MakeGermanNumericLocale(const QString& folder) {
  QFile source(QDir(folder).filePath(QStringLiteral("de_numeric")));
  if (!source.open(QIODevice::WriteOnly)) return false;
  source.write("LC_NUMERIC\ncopy \"de_DE\"\nEND LC_NUMERIC\n");
  // Closed before localedef starts, so the buffered text has been written out when the other
  // process reads it.
  source.close();
  QProcess localedef;
  // localedef's own messages go to the test's error output, where they explain a failed build of
  // the locale.
  localedef.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  localedef.start(QStringLiteral("localedef"),
                  {QStringLiteral("-c"), QStringLiteral("-i"), source.fileName(), QStringLiteral("-f"),
                   QStringLiteral("UTF-8"), QDir(folder).filePath(QStringLiteral("de_DE.UTF-8"))});
  // localedef exits with 1 for the warnings about the categories left out.
  return localedef.waitForFinished(60000) && localedef.exitStatus() == QProcess::NormalExit &&
         QFile::exists(QDir(folder).filePath(QStringLiteral("de_DE.UTF-8/LC_NUMERIC")));
}

TEST_F(ReadCatalogueTest, NumbersAreTextInTheCLocaleWhateverTheUsersLocale) {
  QTemporaryDir locales;
  ASSERT_TRUE(MakeGermanNumericLocale(locales.path())) << "localedef (package locales) is needed";
  // The user's locale as the helper inherits it, and as this process uses it.
  setenv("LOCPATH", QFile::encodeName(locales.path()).constData(), 1);
  // LC_ALL outranks LC_NUMERIC, so a value set on the machine would hide the German one.
  unsetenv("LC_ALL");
  setenv("LC_NUMERIC", "de_DE.UTF-8", 1);
  // The empty name makes setlocale take the locale from the environment set above; it returns null
  // if that locale cannot be loaded.
  ASSERT_NE(std::setlocale(LC_NUMERIC, ""), nullptr);
  char printed[16];
  std::snprintf(printed, sizeof printed, "%g", 0.5);
  // Without this check the test could pass with a decimal point in effect and prove nothing about
  // the comma.
  ASSERT_STREQ(printed, "0,5") << "the German locale is not in effect";

  const CatalogueReadResult result = ReadFile(FixtureBytes("types.mdb"));
  // Put back before the results are checked, so later tests in this process format numbers with a
  // point again.
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_TRUE(result.ok()) << result.reason.toStdString();
  // The second row carries the proof: its danci must read "0.5", where the German locale would
  // print "0,5".
  EXPECT_EQ(result.records, kTypesRecords);
}

TEST_F(ReadCatalogueTest, CurrencyBecomesItsPlainDecimalForm) {
  // types.mdb with its currency field and its danci field trading names.
  QByteArray database = FixtureBytes("types.mdb");
  // danci has to give up its name first; renaming price straight away would leave two fields
  // called danci. Each new name is as long as the old one.
  ASSERT_TRUE(RenameField(database, Q("danci"), Q("zzzzz")));
  ASSERT_TRUE(RenameField(database, Q("price"), Q("danci")));
  const CatalogueReadResult result = ReadFile(database);
  EXPECT_TRUE(result.ok()) << result.reason.toStdString();
  // An assertion, because the lines below index four rows and must not run with fewer.
  ASSERT_EQ(result.records.size(), 4);
  EXPECT_EQ(result.records[0].danci, Q("3"));
  EXPECT_EQ(result.records[1].danci, Q("1234.5678"));
  EXPECT_EQ(result.records[2].danci, Q(""));
  EXPECT_EQ(result.records[3].danci, Q("-0.5"));
}

TEST_F(ReadCatalogueTest, FieldNamesIgnoreCase) {
  QByteArray database = FixtureBytes("basic.mdb");
  ASSERT_TRUE(RenameField(database, Q("biaoti"), Q("BIAOTI")));
  ASSERT_TRUE(RenameField(database, Q("danci"), Q("DanCi")));
  const CatalogueReadResult result = ReadFile(database);
  EXPECT_TRUE(result.ok()) << result.reason.toStdString();
  EXPECT_EQ(result.records, BasicRecords());
}

// One changed letter is enough to make the field missing. The reason has to name the field looked
// for, kewen, and not the kewem that the table has.
TEST_F(ReadCatalogueTest, MissingFieldFailsWithNoRows) {
  QByteArray database = FixtureBytes("basic.mdb");
  ASSERT_TRUE(RenameField(database, Q("kewen"), Q("kewem")));
  const CatalogueReadResult result = ReadFile(database);
  EXPECT_EQ(result.failure, CatalogueFailure::MissingColumn);
  EXPECT_TRUE(result.reason.contains(Q("kewen"))) << result.reason.toStdString();
  EXPECT_TRUE(result.records.isEmpty());
}

TEST_F(ReadCatalogueTest, MissingTableFailsWithNoRows) {
  const CatalogueReadResult result = ReadFile(FixtureBytes("no_table.mdb"));
  EXPECT_EQ(result.failure, CatalogueFailure::NoTable);
  EXPECT_TRUE(result.records.isEmpty());
}

// Nothing is written to folder_ here, so there is no data/data.mdb to open.
TEST_F(ReadCatalogueTest, MissingFileFails) {
  const CatalogueReadResult result = ReadCatalogue(folder_.path(), RealHelper());
  EXPECT_EQ(result.failure, CatalogueFailure::CannotOpen);
  EXPECT_TRUE(result.records.isEmpty());
}

// Tries settings text, 8192 equal bytes and an empty file. Which CatalogueFailure each gives is
// left open; only a reason and the absence of rows are required.
TEST_F(ReadCatalogueTest, FileThatIsNoDatabaseFails) {
  for (const QByteArray& bytes : {QByteArray("[study]\r\nkecheng=1\r\n"), QByteArray(8192, '\x5a'), QByteArray()}) {
    const CatalogueReadResult result = ReadFile(bytes);
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.reason.isEmpty());
    EXPECT_TRUE(result.records.isEmpty());
  }
}

TEST_F(ReadCatalogueTest, ProgramFolderNameIsTakenLiterally) {
  // Spaces, Chinese and shell syntax in the folder name reach the helper
  // as one argument, unchanged.
  const QString name = Q("Orvanta 课程 $(false);'x'");
  // The oddly named folder lies inside folder_ and is itself handed over as the program folder.
  folder_.write(name + Q("/data/data.mdb"), FixtureBytes("basic.mdb"));
  const CatalogueReadResult result = ReadCatalogue(folder_.file(name), RealHelper());
  EXPECT_TRUE(result.ok()) << result.reason.toStdString();
  EXPECT_EQ(result.records, BasicRecords());
}

TEST_F(ReadCatalogueTest, MissingHelperFails) {
  // A good database is in place, so the missing helper is the one thing that can fail the read.
  folder_.write(QStringLiteral("data/data.mdb"), FixtureBytes("basic.mdb"));
  const CatalogueReadResult result = ReadCatalogue(folder_.path(), {folder_.file(Q("no-such-reader"))});
  EXPECT_EQ(result.failure, CatalogueFailure::HelperUnavailable);
  EXPECT_TRUE(result.records.isEmpty());
}

}  // namespace
}  // namespace orvanta
