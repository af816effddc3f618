#include "services/lesson_tree/page_count.h"

#include <QStringView>

namespace orvanta {

namespace {

bool IsAsciiDigit(QChar c) {
  return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool AllDigits(QStringView text) {
  for (QChar c : text)
    if (!IsAsciiDigit(c)) return false;
  return true;
}

// Whether the fraction digits round the whole part up: above one half, or
// exactly one half with an odd whole part.
bool RoundsUp(QStringView fraction, bool wholeIsOdd) {
  if (fraction.isEmpty() || fraction[0] < QLatin1Char('5')) return false;
  if (fraction[0] > QLatin1Char('5')) return true;
  for (QChar c : fraction.mid(1))
    if (c != QLatin1Char('0')) return true;
  return wholeIsOdd;
}

}  // namespace

int16_t PageCountFromText(const QString& text) {
  QStringView number = QStringView(text).trimmed();
  bool negative = false;
  if (!number.isEmpty() && (number[0] == QLatin1Char('+') || number[0] == QLatin1Char('-'))) {
    negative = number[0] == QLatin1Char('-');
    number = number.mid(1);
  }
  const qsizetype point = number.indexOf(QLatin1Char('.'));
  const QStringView whole = point < 0 ? number : number.left(point);
  const QStringView fraction = point < 0 ? QStringView() : number.mid(point + 1);
  if (whole.isEmpty() && fraction.isEmpty()) return 0;
  if (!AllDigits(whole) || !AllDigits(fraction)) return 0;

  // Exact digit-by-digit arithmetic: no floating point, no overflow. Any
  // whole part above 32768 is out of range whatever its length.
  constexpr int kLimit = 32769;
  int magnitude = 0;
  for (QChar c : whole) {
    magnitude = magnitude * 10 + (c.unicode() - '0');
    if (magnitude >= kLimit) return 0;
  }
  if (RoundsUp(fraction, magnitude % 2 == 1)) ++magnitude;

  const int value = negative ? -magnitude : magnitude;
  if (value < INT16_MIN || value > INT16_MAX) return 0;
  return static_cast<int16_t>(value);
}

}  // namespace orvanta
