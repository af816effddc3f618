/*
 * Feeds a table of texts to PageCountFromText and compares the 16-bit numbers that come back.
 * Blanks around the number and a sign are accepted, and decimals are rounded half to even. Text
 * that is not plain decimal notation, or whose rounded value does not fit 16 bits, gives 0. A
 * caller therefore cannot tell a written "0" from unreadable text by the result.
 */
#include "services/lesson_tree/page_count.h"

#include <gtest/gtest.h>

#include <string>

namespace orvanta {

namespace {

struct CountCase {
  const char* name;
  const char* text;
  int16_t expected;
};

class PageCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(PageCountTest, ConvertsTextAsTheLessonDataMeansIt) {
  EXPECT_EQ(PageCountFromText(QString::fromUtf8(GetParam().text)), GetParam().expected);
}

// Rounding comes before the range check: 32766.5 lies halfway and goes to the even 32766, while
// 32767.5 goes to 32768, which no longer fits and gives 0. Only an exact half goes to the even
// neighbour: 2.5 gives 2, but the last digit of 2.5000001 lifts it to 3. The sign does not change
// this: -2.5 gives -2 and -3.5 gives -4.
INSTANTIATE_TEST_SUITE_P(
    Counts, PageCountTest,
    ::testing::Values(CountCase{"Zero", "0", 0}, CountCase{"Plain", "3", 3}, CountCase{"BlanksAround", "  7  ", 7},
                      CountCase{"TabsAndNewline", "\t12\n", 12}, CountCase{"PlusSign", "+4", 4},
                      CountCase{"Negative", "-1", -1}, CountCase{"LeadingZeros", "00010", 10},
                      // A decimal rounds half to even, as integer conversion of the
                      // lesson data always has.
                      CountCase{"HalfDownToEven", "2.5", 2}, CountCase{"HalfUpToEven", "3.5", 4},
                      CountCase{"AboveHalf", "2.51", 3}, CountCase{"HalfWithTrailingZeros", "2.500", 2},
                      CountCase{"HalfWithLaterDigit", "2.5000001", 3}, CountCase{"BelowHalf", "2.49999", 2},
                      CountCase{"NegativeHalf", "-2.5", -2}, CountCase{"NegativeHalfOdd", "-3.5", -4},
                      CountCase{"FractionOnly", ".6", 1}, CountCase{"PointAtEnd", "3.", 3},
                      CountCase{"Largest", "32767", 32767}, CountCase{"Smallest", "-32768", -32768},
                      CountCase{"RoundsToLargest", "32766.5", 32766}, CountCase{"RoundsBeyondLargest", "32767.5", 0},
                      CountCase{"TooLarge", "32768", 0}, CountCase{"TooSmall", "-32769", 0},
                      CountCase{"HugeNumber", "99999999999999999999999", 0},
                      // Anything but plain decimal notation counts as 0.
                      CountCase{"Empty", "", 0}, CountCase{"BlanksOnly", "   ", 0}, CountCase{"Letters", "abc", 0},
                      CountCase{"TrailingLetters", "3abc", 0}, CountCase{"Exponent", "1e2", 0},
                      CountCase{"Hexadecimal", "&H10", 0}, CountCase{"GroupSeparator", "1,000", 0},
                      CountCase{"InnerBlank", "1 2", 0}, CountCase{"SignOnly", "-", 0}, CountCase{"PointOnly", ".", 0},
                      CountCase{"TwoPoints", "1.2.3", 0}, CountCase{"FullWidthDigits", "３", 0},
                      CountCase{"ChineseNumeral", "三", 0}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace orvanta
