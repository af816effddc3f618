/*
 * Shortens a number's text by trimming a view of it from the right.
 */
#include "catalogue/plain_decimal.h"

namespace orvanta {

std::string PlainDecimal(std::string_view fixedPoint) {
  // Without this return the loop below would turn "100" into "1".
  if (fixedPoint.find('.') == std::string_view::npos) return std::string(fixedPoint);
  std::string_view digits = fixedPoint;
  while (digits.ends_with('0')) digits.remove_suffix(1);
  if (digits.ends_with('.')) digits.remove_suffix(1);
  return std::string(digits);
}

}  // namespace orvanta
