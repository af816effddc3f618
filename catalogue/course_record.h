#pragma once

#include <QString>

namespace orvanta {

// One course of the catalogue: the four fields of a row of table xzkc, each
// as the text read from the file, untrimmed and unchecked.
struct CourseRecord {
  QString biaoti;      // title
  QString wenjianjia;  // the course's folder in the movie tree
  QString kewen;       // number of lesson-text pages
  QString danci;       // number of word pages; "0" for none

  friend bool operator==(const CourseRecord&, const CourseRecord&) = default;
};

}  // namespace orvanta
