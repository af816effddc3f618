#pragma once

#include <string>
#include <string_view>

namespace orvanta {

// libmdb writes currency with four decimals ("3.0000"); as text a currency
// value is its plain decimal form ("3", "1234.5678", "-0.5"). Drops the
// trailing zeros of the fraction and a point left alone; text without a
// point comes back unchanged.
std::string PlainDecimal(std::string_view fixedPoint);

}  // namespace orvanta
