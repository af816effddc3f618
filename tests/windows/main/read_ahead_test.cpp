// Which movies the lesson player asks to have read ahead, and when: after
// the movies of a command are handed over, for the place the command leaves.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <string>
#include <vector>

#include "tests/support/fake_main_window.h"

namespace orvanta {
namespace {

const QString kHead = "\\movie\\head.swf";
const QString kFullText = "\\movie\\2\\quanwen.swf";
QString text(int page) {
  return QStringLiteral("\\movie\\2\\kewen\\%1.swf").arg(page);
}
QString words(int page) {
  return QStringLiteral("\\movie\\2\\danci\\%1.swf").arg(page);
}

// A player on course folder "2" after start-up, the prompt answered.
struct Player {
  Player(const QString& textPages, const QString& wordPages) {
    fake.settings.values = {
        {"study/wenjianjia", "2"}, {"study/kewen", textPages}, {"study/danci", wordPages}, {"setup/anzhuang", "shi"}};
    player.Load();
  }
  FakeMainWindow fake;
  LessonPlayer player = fake.MakePlayer();
};

constexpr MainButton kText = MainButton::LessonText;
constexpr MainButton kWords = MainButton::Words;
constexpr MainButton kNext = MainButton::Next;
constexpr MainButton kPrevious = MainButton::Previous;

struct ReadAheadCase {
  const char* name;
  const char* textPages;
  const char* wordPages;
  std::vector<MainButton> clicks;
  QStringList readAhead;  // the latest list the movie view was given
  bool lastClickAsks;     // whether the last click (or the start-up) asked for a list
};

class ReadAhead : public ::testing::TestWithParam<ReadAheadCase> {};

TEST_P(ReadAhead, HoldsTheNeighboursAndTheModeMovies) {
  const ReadAheadCase& c = GetParam();
  Player p(QString::fromUtf8(c.textPages), QString::fromUtf8(c.wordPages));
  for (MainButton button : c.clicks) {
    p.fake.log.clear();
    p.player.Click(button);
  }
  EXPECT_EQ(p.fake.readAhead, c.readAhead);
  EXPECT_EQ(p.fake.log.filter("read ahead").size(), c.lastClickAsks ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Places, ReadAhead,
    ::testing::Values(
        ReadAheadCase{"StartUp", "4", "3", {}, {kHead, kFullText, text(1), words(1)}, true},
        ReadAheadCase{"LessonTextClick", "4", "3", {kText}, {text(2), text(1), kHead, kFullText, words(1)}, true},
        ReadAheadCase{
            "NextOnPage1", "4", "3", {kText, kNext}, {text(3), text(1), text(2), kHead, kFullText, words(1)}, true},
        ReadAheadCase{"NextOntoTheLastPage",
                      "4",
                      "3",
                      {kText, kNext, kNext, kNext},
                      {text(3), text(4), kHead, kFullText, text(1), words(1)},
                      true},
        // No movie starts: the list asked for on the way there stands.
        ReadAheadCase{"NextOnTheLastPage",
                      "4",
                      "3",
                      {kText, kNext, kNext, kNext, kNext},
                      {text(3), text(4), kHead, kFullText, text(1), words(1)},
                      false},
        ReadAheadCase{"PreviousOntoPage1",
                      "4",
                      "3",
                      {kWords, kNext, kPrevious},
                      {words(2), words(1), kHead, kFullText, text(1)},
                      true},
        ReadAheadCase{"OnePage", "1", "3", {kText}, {text(1), kHead, kFullText, words(1)}, true},
        // Lesson-text mode shows page 1 even with a count of 0, and no page 2.
        ReadAheadCase{"NoTextPages", "0", "3", {kText}, {text(1), kHead, kFullText, words(1)}, true},
        ReadAheadCase{"WordsWithNoWords", "4", "0", {kWords}, {kHead, kFullText, text(1)}, false},
        // Full text leaves paging: the old pages' neighbours are let go.
        ReadAheadCase{
            "FullText", "4", "3", {kText, kNext, MainButton::FullText}, {kHead, kFullText, text(1), words(1)}, true}),
    [](const ::testing::TestParamInfo<ReadAheadCase>& info) { return std::string(info.param.name); });

TEST(ReadAheadOpenPlace, HoldsThePlacesNeighbours) {
  Player p("4", "3");
  p.player.OpenPlace({p.player.State().CourseFolder, LessonMode::Words, 3});
  EXPECT_EQ(p.fake.readAhead, QStringList({words(2), words(3), kHead, kFullText, text(1), words(1)}));
}

// A course change sets the new course, then runs the full-text command.
TEST(ReadAheadCourseChange, HoldsTheNewCoursesMovies) {
  Player p("4", "3");
  for (MainButton button : {kText, kNext}) p.player.Click(button);
  p.player.ChangeCourse({"第三课", "3", "2", "0"});
  EXPECT_EQ(p.fake.readAhead, QStringList({kHead, "\\movie\\3\\quanwen.swf", "\\movie\\3\\kewen\\1.swf"}));
}

// The command's own movies go to the view first; the list follows them.
TEST(ReadAheadOrder, ComesAfterTheMoviesOfEachCommand) {
  Player p("4", "3");
  for (MainButton button : {kText, kNext, kPrevious, MainButton::FullText, kWords}) {
    SCOPED_TRACE(static_cast<int>(button));
    p.fake.log.clear();
    p.player.Click(button);
    ASSERT_EQ(p.fake.log.filter("read ahead").size(), 1);
    EXPECT_GT(p.fake.log.indexOf(QRegularExpression("read ahead .*")),
              p.fake.log.lastIndexOf(QRegularExpression("movie .*")));
  }
}

}  // namespace
}  // namespace orvanta
