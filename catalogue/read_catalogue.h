#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "catalogue/catalogue_helper.h"
#include "catalogue/catalogue_verdict.h"
#include "catalogue/course_record.h"

namespace orvanta {

// The rows read from the catalogue and whether the read went through. A read
// that fails keeps the rows delivered before the fault.
struct CatalogueReadResult {
  QList<CourseRecord> records;
  CatalogueFailure failure = CatalogueFailure::None;
  QString reason;  // for logs and tests; empty when ok

  bool ok() const { return failure == CatalogueFailure::None; }
};

// Reads every row of table xzkc of programFolder + "\data\data.mdb", in the
// engine's physical order, each field as text, and waits for the end of the
// read. Uses the helper installed beside the running program.
CatalogueReadResult ReadCatalogue(const QString& programFolder);
CatalogueReadResult ReadCatalogue(const QString& programFolder, const CatalogueHelper& helper);

// The same read without waiting: `done` gets the result from the event loop.
// Destroying the returned object ends a read still running, and `done` is
// then never called.
std::unique_ptr<CatalogueHelperProcess> StartCatalogueRead(const QString& programFolder, const CatalogueHelper& helper,
                                                           std::function<void(CatalogueReadResult)> done);

}  // namespace orvanta
