// Lesson-text and word paging: which page plays and which paging buttons
// show after each command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/fake_main_window.h"

namespace orvanta {

namespace {

// A player after start-up with the prompt answered, on course folder "1".
class Paging : public ::testing::Test {
 protected:
  // Page counts go in as stored text, so tests can pass values that are no numbers. Settings have
  // to be in place before Load; clearing the log afterwards keeps the start-up movies out of a
  // test's counts.
  void Start(const QString& textPages, const QString& wordPages) {
    fake.settings.values["study/kewen"] = textPages;
    fake.settings.values["study/danci"] = wordPages;
    fake.settings.values["setup/anzhuang"] = "shi";
    player.Load();
    fake.log.clear();
  }
  // Clears the log first, so Movies() tells what this one click loaded. The fake's current movie
  // and its button states carry over from click to click.
  void Do(MainButton button) {
    fake.log.clear();
    player.Click(button);
  }

  FakeMainWindow fake;
  // Must be declared after fake: members are built in order of declaration, and MakePlayer is
  // called on fake.
  LessonPlayer player = fake.MakePlayer();
};

// One click and what must hold after it. The page is checked twice, in the player's state and in
// the path of the movie playing, so the two cannot drift apart unnoticed.
struct Step {
  MainButton button;
  int16_t currentPage;
  int playingPage;
  int moviesSet;  // the mode command loads the intro first; paging loads once
  bool prebtn;
  bool nextbtn;
};

struct PagingCase {
  const char* name;
  const char* textPages;
  const char* wordPages;
  // Carries its own separators on both sides, as the expected path adds none around it.
  const char* pageFolder;
  std::vector<Step> steps;
};

// Joins the Paging fixture with a parameter, so the table test can use Start and Do.
class PagingTable : public Paging, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(PagingTable, FollowsTheTable) {
  const PagingCase& c = GetParam();
  Start(QString::fromUtf8(c.textPages), QString::fromUtf8(c.wordPages));
  int stepNumber = 0;
  for (const Step& step : c.steps) {
    SCOPED_TRACE("step " + std::to_string(++stepNumber));
    Do(step.button);
    EXPECT_EQ(player.State().CurrentPage, step.currentPage);
    EXPECT_EQ(fake.movie,
              QStringLiteral("\\movie\\1%1%2.swf").arg(QString::fromUtf8(c.pageFolder)).arg(step.playingPage));
    EXPECT_EQ(fake.Movies().size(), step.moviesSet);
    EXPECT_EQ(fake.buttonVisible[MainButton::Previous], step.prebtn);
    EXPECT_EQ(fake.buttonVisible[MainButton::Next], step.nextbtn);
  }
}

constexpr MainButton kNext = MainButton::Next;
constexpr MainButton kPre = MainButton::Previous;

// Walks up to page 3 and back. Reaching an end does not hide its button; one more press does. Step
// 3 arrives at page 3 with Next still showing, and step 4 stays there, loads no movie and hides
// Next. Previous behaves the same way on page 1.
std::vector<Step> ThreePages(MainButton mode) {
  return {{mode, 1, 1, 2, false, true},  {kNext, 2, 2, 1, true, true}, {kNext, 3, 3, 1, true, true},
          {kNext, 3, 3, 0, true, false}, {kPre, 2, 2, 1, true, true},  {kPre, 1, 1, 1, true, true},
          {kPre, 1, 1, 0, false, true}};
}

// Next shows even with a single page. Pressing it loads nothing, hides Next and brings up
// Previous, and pressing Previous swaps the two back.
std::vector<Step> OnePage(MainButton mode) {
  return {{mode, 1, 1, 2, false, true}, {kNext, 1, 1, 0, true, false}, {kPre, 1, 1, 0, false, true}};
}

// The count " 2.5 " acts as two pages: the first Next plays page 2 and the second loads nothing.
// The case names become part of the test names, so they have to be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Modes, PagingTable,
    ::testing::Values(PagingCase{"TextThreePages", "3", "1", "\\kewen\\", ThreePages(MainButton::LessonText)},
                      PagingCase{"TextOnePage", "1", "1", "\\kewen\\", OnePage(MainButton::LessonText)},
                      PagingCase{"WordThreePages", "1", "3", "\\danci\\", ThreePages(MainButton::Words)},
                      PagingCase{"WordOnePage", "1", "1", "\\danci\\", OnePage(MainButton::Words)},
                      // A count of 0 or of text that is no number still shows page 1.
                      PagingCase{"TextCountZero",
                                 "0",
                                 "1",
                                 "\\kewen\\",
                                 {{MainButton::LessonText, 1, 1, 2, false, true}, {kNext, 1, 1, 0, true, false}}},
                      PagingCase{"TextCountLetters",
                                 "abc",
                                 "1",
                                 "\\kewen\\",
                                 {{MainButton::LessonText, 1, 1, 2, false, true}, {kNext, 1, 1, 0, true, false}}},
                      PagingCase{"TextCountNegative",
                                 "-1",
                                 "1",
                                 "\\kewen\\",
                                 {{MainButton::LessonText, 1, 1, 2, false, true}, {kNext, 1, 1, 0, true, false}}},
                      PagingCase{"TextCountRounded",
                                 " 2.5 ",
                                 "1",
                                 "\\kewen\\",
                                 {{MainButton::LessonText, 1, 1, 2, false, true},
                                  {kNext, 2, 2, 1, true, true},
                                  {kNext, 2, 2, 0, true, false}}}),
    [](const ::testing::TestParamInfo<PagingCase>& info) { return std::string(info.param.name); });

TEST_F(Paging, PageNumbersHaveNoLeadingZerosOrBlanks) {
  Start("12", "1");
  Do(MainButton::LessonText);
  EXPECT_EQ(fake.Movies(), QStringList({"\\movie\\head.swf", "\\movie\\1\\kewen\\1.swf"}));
  // Nine clicks from page 1 lead to page 10, the first number with two digits. Only the last
  // click's movie is left in the log to compare.
  for (int i = 0; i < 9; ++i) Do(kNext);
  EXPECT_EQ(fake.Movies(), QStringList({"\\movie\\1\\kewen\\10.swf"}));
  EXPECT_EQ(player.State().PagingMode, LessonMode::LessonText);
}

TEST_F(Paging, EmptyCourseFolderGivesADoubledSeparator) {
  // Set before Start, because Load reads the settings.
  fake.settings.values["study/wenjianjia"] = "";
  Start("2", "2");
  Do(MainButton::Words);
  // The path is joined from its parts and not tidied: an empty folder leaves the separators on
  // either side of it next to each other.
  EXPECT_EQ(fake.movie, "\\movie\\\\danci\\1.swf");
  Do(MainButton::FullText);
  EXPECT_EQ(fake.movie, "\\movie\\\\quanwen.swf");
}

class WordModeRefused : public Paging, public ::testing::WithParamInterface<const char*> {};

TEST_P(WordModeRefused, ShowsTheMessageAndLeavesPagingAsItWas) {
  // Three lesson-text pages with a word count that must be refused; being on page 2 of 3 then
  // leaves room to page both ways.
  Start("3", QString::fromUtf8(GetParam()));
  Do(MainButton::LessonText);
  Do(kNext);
  Do(MainButton::Words);
  EXPECT_EQ(fake.log.filter("message"), QStringList({"message 第一课没有单词，其他课程有相应词组"}));
  // A refused mode does not even load the intro, which an accepted mode command loads first.
  EXPECT_TRUE(fake.Movies().isEmpty());
  EXPECT_EQ(fake.movie, "\\movie\\1\\kewen\\2.swf");
  // The word button is latched; the lesson-text button is back.
  EXPECT_FALSE(fake.buttonVisible[MainButton::Words]);
  EXPECT_TRUE(fake.pictureVisible[SelectedPicture::Words]);
  EXPECT_TRUE(fake.buttonVisible[MainButton::LessonText]);
  EXPECT_FALSE(fake.pictureVisible[SelectedPicture::LessonText]);
  EXPECT_TRUE(fake.buttonVisible[MainButton::Previous]);
  EXPECT_TRUE(fake.buttonVisible[MainButton::Next]);
  EXPECT_EQ(player.State().CurrentPage, 2);
  EXPECT_EQ(player.State().PageCount, 3);
  EXPECT_EQ(player.State().PagingMode, LessonMode::LessonText);
  // Paging goes on through the lesson-text pages.
  Do(kNext);
  EXPECT_EQ(fake.Movies(), QStringList({"\\movie\\1\\kewen\\3.swf"}));
  Do(kPre);
  Do(kPre);
  // Two steps back from page 3; the log holds the second one alone.
  EXPECT_EQ(fake.Movies(), QStringList({"\\movie\\1\\kewen\\1.swf"}));
}

// Lesson text still shows page 1 for a count such as 0 or "abc", while word mode refuses it. 32768
// is one above the largest 16-bit signed number, and 0.4 comes to no whole page.
INSTANTIATE_TEST_SUITE_P(Counts, WordModeRefused, ::testing::Values("0", "abc", "", "32768", "0.4"));

TEST_F(Paging, WordModeRefusedRightAfterStartUpKeepsTheIntro) {
  Start("1", "0");
  Do(MainButton::Words);
  EXPECT_TRUE(fake.Movies().isEmpty());
  // Left from start-up: clearing the log empties Movies() but not the current movie.
  EXPECT_EQ(fake.movie, "\\movie\\head.swf");
  EXPECT_FALSE(fake.buttonVisible[MainButton::Previous]);
  EXPECT_FALSE(fake.buttonVisible[MainButton::Next]);
}

TEST_F(Paging, FullTextHidesPagingAndAPagingModeStartsAgainAtPageOne) {
  Start("3", "3");
  Do(MainButton::LessonText);
  Do(kNext);
  Do(MainButton::FullText);
  EXPECT_EQ(fake.Movies(), QStringList({"\\movie\\head.swf", "\\movie\\1\\quanwen.swf"}));
  EXPECT_FALSE(fake.buttonVisible[MainButton::Previous]);
  EXPECT_FALSE(fake.buttonVisible[MainButton::Next]);
  // The paging variables stay as they were.
  EXPECT_EQ(player.State().CurrentPage, 2);
  EXPECT_EQ(player.State().PagingMode, LessonMode::LessonText);
  // CurrentPage is still 2 at this point, so the mode command has to set it back to 1 itself.
  Do(MainButton::Words);
  EXPECT_EQ(fake.Movies(), QStringList({"\\movie\\head.swf", "\\movie\\1\\danci\\1.swf"}));
  EXPECT_EQ(player.State().CurrentPage, 1);
  EXPECT_EQ(player.State().PagingMode, LessonMode::Words);
}

TEST_F(Paging, PreviousBeforeAnyPagingModeDoesNothingButTheCue) {
  Start("3", "3");
  Do(kPre);
  // The whole log is compared, so a movie handed over here would fail the test.
  EXPECT_EQ(fake.log, QStringList({"cue 63"}));
}

}  // namespace

}  // namespace orvanta
