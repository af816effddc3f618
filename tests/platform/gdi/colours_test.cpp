/*
 * Checks the fixed table of system colours, and the translation of colour values that may refer to
 * it.
 */
#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"

namespace orvanta {

using namespace gdi;

namespace {

TEST(SystemColours, ClassicScheme) {
  const std::pair<int, COLORREF> expected[] = {
      {COLOR_BTNFACE, 0xC0C0C0},    {COLOR_BTNTEXT, 0x000000},      {COLOR_GRAYTEXT, 0x808080},
      {COLOR_3DLIGHT, 0xC0C0C0},    {COLOR_BTNHIGHLIGHT, 0xFFFFFF}, {COLOR_BTNSHADOW, 0x808080},
      {COLOR_3DDKSHADOW, 0x000000}, {COLOR_WINDOWFRAME, 0x000000},  {COLOR_WINDOW, 0xFFFFFF},
  };
  for (auto [index, colour] : expected) EXPECT_EQ(GetSysColor(index), colour) << index;
  // Unknown indexes give 0, which is also black, so the result alone does not reveal the error.
  EXPECT_EQ(GetSysColor(-1), 0u);
  EXPECT_EQ(GetSysColor(200), 0u);
}

TEST(SystemColours, TranslateColorResolvesReferences) {
  // The high bit marks a reference and the low byte is the index: 0x0F is 15, COLOR_BTNFACE.
  EXPECT_EQ(TranslateColor(0x8000000F), 0xC0C0C0u);
  EXPECT_EQ(TranslateColor(0x80000011), 0x808080u);
  EXPECT_EQ(TranslateColor(0x80000012), 0x000000u);
  EXPECT_EQ(TranslateColor(0x00FF0000), 0xFF0000u);
  EXPECT_EQ(TranslateColor(0x800000FF), 0u);  // unknown index
}

}  // namespace

}  // namespace orvanta
