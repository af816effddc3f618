// Paging through a course in the real program: which page plays and which
// paging buttons are shown after each click.
#include "tests/e2e/e2e_fixture.h"

namespace orvanta::e2e {
namespace {

using PagingTest = E2eTest;

// Each test walks one table in order, and a row starts from the state the row before it left. A
// paging button goes only on the click that finds no further page: the second nextbtn click
// reaches page 3 with both buttons still shown, the third stays on page 3 and hides nextbtn.
TEST_F(PagingTest, ThreePagesFollowThePagingTable) {
  ASSERT_TRUE(StartWith(CourseSettings("3", "3")));
  const Expected table[] = {
      {"kewenbtn", "1/kewen/1.swf", false, true}, {"nextbtn", "1/kewen/2.swf", true, true},
      {"nextbtn", "1/kewen/3.swf", true, true},   {"nextbtn", "1/kewen/3.swf", true, false},
      {"prebtn", "1/kewen/2.swf", true, true},    {"prebtn", "1/kewen/1.swf", true, true},
      {"prebtn", "1/kewen/1.swf", false, true},
  };
  for (const Expected& step : table) ASSERT_TRUE(ClickAndExpect(step));
}

TEST_F(PagingTest, OnePageKeepsPlayingWhileThePagingButtonsSwap) {
  // The first count is for the lesson text, the second for the words, so word mode has a single
  // page here.
  ASSERT_TRUE(StartWith(CourseSettings("3", "1")));
  const Expected table[] = {
      {"cizubtn", "1/danci/1.swf", false, true},
      {"nextbtn", "1/danci/1.swf", true, false},
      {"prebtn", "1/danci/1.swf", false, true},
  };
  for (const Expected& step : table) ASSERT_TRUE(ClickAndExpect(step));
}

TEST_F(PagingTest, FullTextHidesBothPagingButtonsAndPagingStartsAgainAtPageOne) {
  ASSERT_TRUE(StartWith(CourseSettings("3", "3")));
  // Neither mode keeps its place: the words open at page 1 though the text was on page 2, and the
  // text does so in turn.
  const Expected table[] = {
      {"kewenbtn", "1/kewen/1.swf", false, true},    {"nextbtn", "1/kewen/2.swf", true, true},
      {"quanwenbtn", "1/quanwen.swf", false, false}, {"cizubtn", "1/danci/1.swf", false, true},
      {"nextbtn", "1/danci/2.swf", true, true},      {"kewenbtn", "1/kewen/1.swf", false, true},
  };
  for (const Expected& step : table) ASSERT_TRUE(ClickAndExpect(step));
}

// A page count that is no whole number counts as 0: lesson-text mode shows
// page 1 alone, word mode refuses with its message.
class UnusableCountTest : public E2eTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnusableCountTest, LessonTextShowsPageOneAndWordModeRefuses) {
  ASSERT_TRUE(StartWith(CourseSettings(GetParam(), GetParam())));
  ASSERT_TRUE(ClickAndExpect({"kewenbtn", "1/kewen/1.swf", false, true}));
  ASSERT_TRUE(ClickAndExpect({"nextbtn", "1/kewen/1.swf", true, false}));

  // A plain click, because the refusal opens a message window instead of a page.
  ASSERT_TRUE(program.Click("cizubtn"));
  XWindow message = 0;
  ASSERT_TRUE(program.WaitForOtherWindow(&message)) << "no message for a word count of " << GetParam();
  ASSERT_TRUE(program.PressReturn(message));
  EXPECT_TRUE(WaitUntil([&] { return program.OtherWindows().isEmpty(); }, kReactionTimeoutMs));
  // The refused click must leave the lesson page and its buttons as they were.
  EXPECT_TRUE(Matches({"", "1/kewen/1.swf", true, false})) << Showing();
}

// Test names must be unique, so a third value not starting with 0 would clash on "Letters".
INSTANTIATE_TEST_SUITE_P(Counts, UnusableCountTest, ::testing::Values("0", "abc"),
                         [](const auto& info) { return std::string(info.param[0] == '0' ? "Zero" : "Letters"); });

}  // namespace
}  // namespace orvanta::e2e
