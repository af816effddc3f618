// Grading pages with the keys 1 to 4: what the strip shows, what is kept,
// and when the keys do nothing.
#include "windows/study/grading_strip.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/windows/study/fake_strip_view.h"

namespace orvanta {
namespace {

using namespace std::chrono_literals;
using study::CardMemory;
using study::CardState;
using study::Grade;
using study::StudyTime;

struct FakeRecords : GradeRecords {
  struct Kept {
    QString cardId;
    Grade grade;
    StudyTime at;
    std::chrono::milliseconds duration;
    CardMemory card;
  };
  bool available = true;
  bool refuseGrades = false;
  std::map<QString, CardMemory> cards;
  std::vector<Kept> kept;

  bool Available() const override { return available; }
  bool AnyGraded() const override { return !cards.empty(); }
  std::optional<CardMemory> Card(const LessonPage& page) const override {
    const auto found = cards.find(page.CardId());
    return found == cards.end() ? std::nullopt : std::optional(found->second);
  }
  // Schedules the grade as the records do.
  std::optional<CardMemory> KeepGrade(const LessonPage& page, Grade grade, StudyTime at,
                                      std::chrono::milliseconds duration) override {
    if (refuseGrades) return std::nullopt;
    CardMemory before;
    before.due = at;
    const CardMemory card = study::FsrsScheduler().Review(Card(page).value_or(before), at, grade);
    kept.push_back({page.CardId(), grade, at, duration, card});
    cards[page.CardId()] = card;
    return card;
  }
};

class GradingStripTest : public ::testing::Test {
 protected:
  StudyTime now = std::chrono::sys_days{std::chrono::March / 3 / 2025} + 9h;
  FakeStripView view;
  FakeRecords records;
  GradingStrip strip{{.view = view, .records = records, .Now = [this] { return now; }}, study::FsrsScheduler()};
};

TEST_F(GradingStripTest, ALearnerWhoNeverGradedSeesNoStripUntilTheFirstGrade) {
  strip.PageShown(LessonPage::FromCardId("1/kewen/2"));
  EXPECT_EQ(view.shown, std::nullopt);

  ASSERT_TRUE(strip.Grade(Grade::Good));
  ASSERT_EQ(records.kept.size(), 1u);
  EXPECT_EQ(records.kept[0].cardId, "1/kewen/2");
  EXPECT_EQ(records.kept[0].grade, Grade::Good);
  EXPECT_EQ(records.kept[0].at, now);
  EXPECT_EQ(records.kept[0].card.state, CardState::Learning);
  EXPECT_EQ(records.kept[0].card.due, now + 10min);
  EXPECT_EQ(view.shown, QStringLiteral("已记下 良好 · 10分钟后复习"));

  // From now on every gradable page shows what each grade would do; a new
  // page first comes back within the learning steps, or in days when easy.
  strip.PageShown(LessonPage::FromCardId("1/danci/1"));
  EXPECT_EQ(view.shown, QStringLiteral("1 忘记 1分钟 · 2 困难 6分钟 · 3 良好 10分钟 · 4 简单 8天"));
  strip.PageShown(std::nullopt);
  EXPECT_EQ(view.shown, std::nullopt);
}

TEST_F(GradingStripTest, APageInReviewShowsItsFourIntervals) {
  strip.PageShown(LessonPage::FromCardId("2/kewen/1"));
  ASSERT_TRUE(strip.Grade(Grade::Good));
  now += 10min;
  strip.PageShown(LessonPage::FromCardId("2/kewen/1"));
  ASSERT_TRUE(strip.Grade(Grade::Good));
  EXPECT_EQ(view.shown, QStringLiteral("已记下 良好 · 2天后复习"));

  // On its due day, as ts-fsrs schedules it: a lapse relearns in 10 minutes.
  now = records.cards.at("2/kewen/1").due;
  strip.PageShown(LessonPage::FromCardId("2/kewen/1"));
  EXPECT_EQ(view.shown, QStringLiteral("1 忘记 10分钟 · 2 困难 8天 · 3 良好 11天 · 4 简单 19天"));
  ASSERT_TRUE(strip.Grade(Grade::Again));
  EXPECT_EQ(records.kept.back().card.state, CardState::Relearning);
  EXPECT_EQ(records.kept.back().card.lapses, 1);
  EXPECT_EQ(view.shown, QStringLiteral("已记下 忘记 · 10分钟后复习"));
}

TEST_F(GradingStripTest, KeysGradeOnlyAGradablePageOnScreenAndOnlyOnce) {
  // Nothing shown yet, then the full text: no page to grade.
  EXPECT_FALSE(strip.Grade(Grade::Good));
  strip.PageShown(std::nullopt);
  EXPECT_FALSE(strip.Grade(Grade::Easy));
  EXPECT_TRUE(records.kept.empty());

  strip.PageShown(LessonPage::FromCardId("3/kewen/1"));
  EXPECT_TRUE(strip.Grade(Grade::Hard));
  EXPECT_FALSE(strip.Grade(Grade::Easy));
  EXPECT_EQ(records.kept.size(), 1u);
  EXPECT_EQ(view.shown, QStringLiteral("已记下 困难 · 6分钟后复习"));

  // Shown again, the page can be graded again.
  now += 6min;
  strip.PageShown(LessonPage::FromCardId("3/kewen/1"));
  EXPECT_TRUE(strip.Grade(Grade::Easy));
  EXPECT_EQ(records.kept.size(), 2u);
  EXPECT_EQ(records.kept.back().card.reps, 2);
}

TEST_F(GradingStripTest, RecordsThatCannotBeUsedLeaveThePageUngraded) {
  records.cards["1/kewen/1"] = CardMemory{};  // the learner has graded before
  records.available = false;
  strip.PageShown(LessonPage::FromCardId("1/kewen/2"));
  EXPECT_EQ(view.shown, std::nullopt);
  EXPECT_FALSE(strip.Grade(Grade::Good));

  records.available = true;
  records.refuseGrades = true;
  strip.PageShown(LessonPage::FromCardId("1/kewen/2"));
  ASSERT_NE(view.shown, std::nullopt);
  EXPECT_FALSE(strip.Grade(Grade::Good));
  EXPECT_EQ(view.shown, std::nullopt);
  EXPECT_EQ(records.kept.size(), 0u);
}

// Another running program may grade the page while it is on screen: the
// grade goes on from that program's card, not the one read at showing.
TEST_F(GradingStripTest, AGradeGoesOnFromTheCardAsItIsNow) {
  records.cards["1/kewen/3"] = CardMemory{};
  strip.PageShown(LessonPage::FromCardId("1/kewen/2"));
  const study::FsrsScheduler scheduler;
  records.cards["1/kewen/2"] = scheduler.Review(CardMemory{}, now - 1min, Grade::Easy);
  ASSERT_TRUE(strip.Grade(Grade::Good));
  EXPECT_EQ(records.kept.back().card.reps, 2);
  EXPECT_EQ(records.kept.back().card.state, CardState::Review);
}

// The review log holds how long the page was on screen before its grade,
// as the optimizer's tools read it, up to the longest answer they count.
TEST_F(GradingStripTest, AGradeKeepsTheTimeThePageWasOnScreenUpToTheLongestAnswer) {
  const struct {
    const char* page;
    std::chrono::milliseconds onScreen;
    std::chrono::milliseconds kept;
  } cases[] = {{"1/kewen/1", 0ms, 0ms},
               {"1/kewen/2", 7400ms, 7400ms},
               {"1/kewen/3", GradingStrip::kLongestAnswer, GradingStrip::kLongestAnswer},
               {"1/kewen/4", 20min, GradingStrip::kLongestAnswer}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.page);
    strip.PageShown(LessonPage::FromCardId(QString::fromLatin1(each.page)));
    now += each.onScreen;
    ASSERT_TRUE(strip.Grade(Grade::Good));
    EXPECT_EQ(records.kept.back().duration, each.kept);
  }
}

TEST(IntervalTextTest, SaysTheWaitInItsLargestWholeUnit) {
  const struct {
    std::chrono::milliseconds wait;
    const char* text;
  } cases[] = {
      {0ms, "1分钟"},
      {40s, "1分钟"},
      {10min, "10分钟"},
      {59min, "59分钟"},
      {1h, "1小时"},
      {5h + 40min, "6小时"},
      {23h, "23小时"},
      {24h, "1天"},
      {std::chrono::days(3), "3天"},
      {std::chrono::days(364), "364天"},
      {std::chrono::days(365), "1年"},
      {std::chrono::days(498), "1.4年"},
      {std::chrono::days(36500), "100年"},
  };
  for (const auto& c : cases) EXPECT_EQ(IntervalText(c.wait), QString::fromUtf8(c.text)) << c.wait.count();
}

}  // namespace
}  // namespace orvanta
