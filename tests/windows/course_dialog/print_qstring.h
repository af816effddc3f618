#pragma once
// Readable QString values in failure messages.
#include <QString>
#include <ostream>

namespace orvanta {

inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

}  // namespace orvanta
