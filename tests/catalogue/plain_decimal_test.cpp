/*
 * Feeds PlainDecimal pairs of input and expected text: zeros ending a fraction go, together with a
 * decimal point left bare, while the sign and the zeros of the whole part stay.
 */
#include "catalogue/plain_decimal.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace orvanta {
namespace {

class PlainDecimalTest : public ::testing::TestWithParam<std::pair<std::string, std::string>> {};

TEST_P(PlainDecimalTest, DropsTheZerosOfTheFraction) {
  EXPECT_EQ(PlainDecimal(GetParam().first), GetParam().second);
}

// "0.0000" must keep its single 0, and "100" has no point, so its zeros are not a fraction's.
// Empty text comes back empty.
INSTANTIATE_TEST_SUITE_P(Currency, PlainDecimalTest,
                         ::testing::Values(std::pair<std::string, std::string>{"3.0000", "3"},
                                           std::pair<std::string, std::string>{"1234.5678", "1234.5678"},
                                           std::pair<std::string, std::string>{"-0.5000", "-0.5"},
                                           std::pair<std::string, std::string>{"0.0000", "0"},
                                           std::pair<std::string, std::string>{"100.0000", "100"},
                                           std::pair<std::string, std::string>{"100", "100"},
                                           std::pair<std::string, std::string>{"", ""}));

}  // namespace
}  // namespace orvanta
