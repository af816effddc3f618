#pragma once

#include <QList>
#include <QString>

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
// engine's physical order, each field as text. Uses the helper installed
// beside the running program.
CatalogueReadResult ReadCatalogue(const QString& programFolder);
CatalogueReadResult ReadCatalogue(const QString& programFolder, const CatalogueHelper& helper);

}  // namespace orvanta
