/*
 * Gives GoogleTest a printer for CatalogueFailure, found through the namespace it shares with the
 * enum; a test that compares such values has to include this header to get the names.
 */
#pragma once

// Names instead of bytes in test failure messages.

#include <ostream>

#include "catalogue/catalogue_verdict.h"

namespace orvanta {

inline void PrintTo(CatalogueFailure failure, std::ostream* os) {
  // A listed value returns from its case, so the number after the switch is printed for other
  // values alone. Without a default label, a compiler that warns about unhandled enumerators can
  // report a new one.
  switch (failure) {
    case CatalogueFailure::None:
      *os << "None";
      return;
    case CatalogueFailure::HelperUnavailable:
      *os << "HelperUnavailable";
      return;
    case CatalogueFailure::TimedOut:
      *os << "TimedOut";
      return;
    case CatalogueFailure::TooMuchOutput:
      *os << "TooMuchOutput";
      return;
    case CatalogueFailure::HelperCrashed:
      *os << "HelperCrashed";
      return;
    case CatalogueFailure::CannotOpen:
      *os << "CannotOpen";
      return;
    case CatalogueFailure::NoTable:
      *os << "NoTable";
      return;
    case CatalogueFailure::MissingColumn:
      *os << "MissingColumn";
      return;
    case CatalogueFailure::CutShort:
      *os << "CutShort";
      return;
    case CatalogueFailure::MalformedOutput:
      *os << "MalformedOutput";
      return;
    case CatalogueFailure::Incomplete:
      *os << "Incomplete";
      return;
    case CatalogueFailure::RowCountMismatch:
      *os << "RowCountMismatch";
      return;
  }
  *os << static_cast<int>(failure);
}

}  // namespace orvanta
