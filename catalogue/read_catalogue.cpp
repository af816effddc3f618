/*
 * Runs the catalogue helper on the database under a program folder and turns its output into
 * records. The waiting and the non-waiting read share DatabasePath and ResultOf, so both name the
 * file and judge the outcome alike. ResultOf parses the helper's bytes, then weighs the parsed
 * stream together with how the run ended.
 */
#include "catalogue/read_catalogue.h"

#include <QFileInfo>
#include <string_view>

#include "catalogue/catalogue_stream.h"
#include "platform/paths/program_path.h"

namespace orvanta {
namespace {

const QString kCatalogueFile = QStringLiteral("\\data\\data.mdb");

QString Text(const std::string& utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString DatabasePath(const QString& programFolder) {
  // Absolute, so that nothing in the helper's surroundings can redirect a
  // relative name.
  return QFileInfo(NativePath(programFolder, kCatalogueFile)).absoluteFilePath();
}

CatalogueReadResult ResultOf(const HelperOutput& output) {
  const CatalogueStream stream =
      ParseCatalogueStream(std::string_view(output.bytes.constData(), static_cast<std::size_t>(output.bytes.size())));
  const CatalogueVerdict verdict = JudgeCatalogueRead(stream, output.run);

  CatalogueReadResult result;
  result.records.reserve(static_cast<qsizetype>(stream.rows.size()));
  for (const CatalogueRow& row : stream.rows) {
    // Fields go over by position, so the column order of a row must match the order in which
    // CourseRecord is initialised.
    result.records.append({Text(row[0]), Text(row[1]), Text(row[2]), Text(row[3])});
  }
  result.failure = verdict.failure;
  result.reason = Text(verdict.reason);
  return result;
}

}  // namespace

CatalogueReadResult ReadCatalogue(const QString& programFolder) {
  return ReadCatalogue(programFolder, HelperBesideProgram());
}

CatalogueReadResult ReadCatalogue(const QString& programFolder, const CatalogueHelper& helper) {
  return ResultOf(RunCatalogueHelper(helper, DatabasePath(programFolder)));
}

std::unique_ptr<CatalogueHelperProcess> StartCatalogueRead(const QString& programFolder, const CatalogueHelper& helper,
                                                           std::function<void(CatalogueReadResult)> done) {
  // Moving the callback into the closure lets it outlive this call, which returns before the read
  // has ended.
  return std::make_unique<CatalogueHelperProcess>(
      helper, DatabasePath(programFolder),
      [done = std::move(done)](const HelperOutput& output) { done(ResultOf(output)); });
}

}  // namespace orvanta
