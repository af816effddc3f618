#pragma once

// Shared by the tests that read real catalogue files through the real helper.

#include <QByteArray>
#include <QList>
#include <QString>
#include <ostream>

#include "catalogue/catalogue_helper.h"
#include "catalogue/course_record.h"
#include "tests/catalogue/print_catalogue_failure.h"

// Readable failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

namespace orvanta {

inline void PrintTo(const CourseRecord& r, std::ostream* os) {
  *os << '{' << r.biaoti.toStdString() << " | " << r.wenjianjia.toStdString() << " | " << r.kewen.toStdString() << " | "
      << r.danci.toStdString() << '}';
}

// The bytes of tests/data/catalogue/<name>.
QByteArray FixtureBytes(const char* name);

// The helper as built into the program folder.
CatalogueHelper RealHelper();

// Renames a field of a catalogue file in place. Jet keeps field names in the
// table definition as UTF-16; a new name of the same length leaves every
// other byte where it was. Returns false unless the name occurs exactly once.
bool RenameField(QByteArray& database, const QString& from, const QString& to);

// The rows of basic.mdb in table order, duplicate title included.
QList<CourseRecord> BasicRecords();

}  // namespace orvanta
