// Study in the window without a display: the pages shown and their time on
// screen, grading, and the review through the due pages.
#include "windows/study/study_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "tests/windows/study/fake_strip_view.h"

namespace orvanta {
namespace {

using namespace std::chrono_literals;
using study::CardMemory;
using study::Grade;
using study::StudyTime;

// Records kept in memory. Grades go through the real scheduler, so a graded page gets a real new
// due time and the review tests see it leave the due list.
struct FakeRecords : StudyRecords {
  struct View {
    QString cardId;
    StudyTime start;
    // Empty until FinishView, which tells an open view from one that lasted zero seconds.
    std::optional<std::chrono::seconds> onScreen;
  };
  std::map<QString, CardMemory> cards;
  std::vector<View> views;

  bool Available() const override { return true; }
  bool AnyGraded() const override { return !cards.empty(); }
  std::optional<CardMemory> Card(const LessonPage& page) const override {
    const auto found = cards.find(page.CardId());
    return found == cards.end() ? std::nullopt : std::optional(found->second);
  }
  std::optional<CardMemory> KeepGrade(const LessonPage& page, Grade grade, StudyTime at,
                                      std::chrono::milliseconds) override {
    // A page without a card starts from a blank one that is due at the moment of the grade.
    CardMemory before;
    before.due = at;
    const CardMemory card = study::FsrsScheduler().Review(Card(page).value_or(before), at, grade);
    cards[page.CardId()] = card;
    return card;
  }
  // The id handed out is the view's index in `views`, so entries must not be removed or reordered.
  // FinishView uses at(), which throws on an id that was never given.
  std::optional<qint64> StartView(const LessonPage& page, StudyTime start) override {
    views.push_back({page.CardId(), start, std::nullopt});
    return static_cast<qint64>(views.size() - 1);
  }
  void FinishView(qint64 view, std::chrono::seconds onScreen) override {
    views.at(static_cast<std::size_t>(view)).onScreen = onScreen;
  }
  std::vector<LessonPage> DueBy(StudyTime time) override {
    // Pairs sort by due time first, so the most overdue page leads, and pages due at the same
    // moment follow in the order of their ids.
    std::vector<std::pair<StudyTime, QString>> due;
    for (const auto& [id, card] : cards)
      if (card.due <= time) due.emplace_back(card.due, id);
    std::sort(due.begin(), due.end());
    std::vector<LessonPage> pages;
    // As the records do, an id no page can have names none.
    for (const auto& [when, id] : due)
      if (const std::optional<LessonPage> page = LessonPage::FromCardId(id)) pages.push_back(*page);
    return pages;
  }

  // A page graded long ago, due `overdue` before `now`.
  void Due(const QString& cardId, StudyTime now, std::chrono::hours overdue) {
    CardMemory card;
    card.state = study::CardState::Review;
    card.stability = 5;
    card.difficulty = 5;
    card.reps = 3;
    card.lastReview = now - overdue - 5 * 24h;
    // A negative `overdue` puts the due time ahead: -1000h makes the page due 1000 hours after
    // `now`.
    card.due = now - overdue;
    cards[cardId] = card;
  }
};

class StudySessionTest : public ::testing::Test {
 protected:
  // The clock stands at 09:00 UTC on 3 March 2025 until a test moves it. The strip and the session
  // read this member through their lambdas, so adding to it is all it takes to let time pass.
  StudyTime now = std::chrono::sys_days{std::chrono::March / 3 / 2025} + 9h;
  QString folder = QStringLiteral("3");
  FakeStripView view;
  FakeRecords records;
  std::vector<LessonPage> opened;
  // The strip refers to `view` and `records`, and the session to all three, so they must be
  // declared in this order.
  GradingStrip strip{{.view = view, .records = records, .Now = [this] { return now; }}, study::FsrsScheduler()};
  StudySession session{{.records = records,
                        .strip = strip,
                        .view = view,
                        .Now = [this] { return now; },
                        .CourseFolder = [this] { return folder; },
                        .OpenPlace =
                            [this](const LessonPage& page) {
                              // This runs before StartReview or Grade returns, so PageShown
                              // re-enters the session in the middle of a review step. The session
                              // has to tell this page from one the learner turned to.
                              opened.push_back(page);
                              // The player shows the page it opened.
                              session.PageShown(page);
                            },
                        .studyDay = StudyDay(4)}};
};

// Showing a page ends the view before it, and Finish ends the last one. Time on screen is cut to
// whole seconds, so 1500ms is logged as 1s.
TEST_F(StudySessionTest, EveryPageShownIsLoggedWithItsTimeOnScreen) {
  session.PageShown({"3", LessonMode::LessonText, 2});
  now += 95s;
  session.PageShown({"3", LessonMode::FullText, 0});
  now += 1500ms;
  session.PageShown({"3", LessonMode::Words, 1});
  now += 40s;
  session.Finish();
  session.Finish();  // a second end changes nothing

  ASSERT_EQ(records.views.size(), 3u);
  EXPECT_EQ(records.views[0].cardId, "3/kewen/2");
  EXPECT_EQ(records.views[0].onScreen, 95s);
  EXPECT_EQ(records.views[1].cardId, "3/quanwen/0");
  EXPECT_EQ(records.views[1].onScreen, 1s);
  EXPECT_EQ(records.views[2].cardId, "3/danci/1");
  // The start is the moment the page appeared, 40 seconds before the clock's present reading.
  EXPECT_EQ(records.views[2].start, now - 40s);
  EXPECT_EQ(records.views[2].onScreen, 40s);
}

// The full text can be shown and logged, but a grade on it leaves no card. The words page takes
// the same grade, and its first Good brings it back in ten minutes.
TEST_F(StudySessionTest, GradesThePageOnScreenButNotTheFullText) {
  session.PageShown({"3", LessonMode::FullText, 0});
  session.Grade(Grade::Good);
  EXPECT_TRUE(records.cards.empty());
  session.PageShown({"3", LessonMode::Words, 4});
  session.Grade(Grade::Good);
  ASSERT_TRUE(records.cards.contains("3/danci/4"));
  EXPECT_EQ(records.cards["3/danci/4"].due, now + 10min);
  EXPECT_TRUE(opened.empty()) << "a grade outside a review opened a page";
}

// Of the four cards only two count: one belongs to folder 5 and one is not due yet. The page 240
// hours overdue opens before the one 2 hours overdue, and each grade moves the review on, until
// the last brings the closing message instead of a page.
TEST_F(StudySessionTest, AReviewOpensTheCoursesDuePagesMostOverdueFirstAndSaysWhenItIsDone) {
  records.Due("3/kewen/2", now, 2h);
  records.Due("3/danci/1", now, 240h);
  records.Due("5/kewen/1", now, 480h);    // another course
  records.Due("3/kewen/4", now, -1000h);  // not due for weeks
  EXPECT_EQ(session.DuePages(), 2);

  session.StartReview();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], (LessonPage{"3", LessonMode::Words, 1}));
  session.Grade(Grade::Good);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1], (LessonPage{"3", LessonMode::LessonText, 2}));
  EXPECT_GT(records.cards["3/danci/1"].due, now + 24h) << "the graded page did not move to a later date";
  session.Grade(Grade::Easy);
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_EQ(view.shown, QStringLiteral("今天的复习已完成"));
  EXPECT_EQ(session.DuePages(), 0);
}

// The review opens page 1, five hours overdue, and the learner then turns to page 3. The grade is
// kept for page 3, and page 2 stays unopened although it is still due.
TEST_F(StudySessionTest, APageOfTheLearnersOwnChoosingEndsTheReview) {
  records.Due("3/kewen/1", now, 5h);
  records.Due("3/kewen/2", now, 2h);
  session.StartReview();
  ASSERT_EQ(opened.size(), 1u);
  session.PageShown({"3", LessonMode::LessonText, 3});
  session.Grade(Grade::Good);
  EXPECT_EQ(opened.size(), 1u) << "the review went on after the learner paged away";
  EXPECT_TRUE(records.cards.contains("3/kewen/3"));
}

// A page the player cannot show is not opened as another (65538 is 2 in
// 16 bits), so a review never grades a page in place of another.
TEST_F(StudySessionTest, ADuePageBeyondThePlayersPagesIsNotOpened) {
  // 32768 is one past the largest signed 16-bit number, so it tests the limit itself. Neither id
  // yields a page, so the count is 0 and the review reports that nothing is due.
  records.Due("3/kewen/65538", now, 5h);
  records.Due("3/kewen/32768", now, 4h);
  EXPECT_EQ(session.DuePages(), 0);
  session.StartReview();
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(view.shown, QStringLiteral("今天没有需要复习的页"));
}

// The message must appear even with no cards at all, or the key would seem to do nothing.
TEST_F(StudySessionTest, AReviewWithNothingDueSaysSo) {
  session.StartReview();
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(view.shown, QStringLiteral("今天没有需要复习的页"));
}

TEST(DueOfferTextTest, SaysHowManyPagesAreDue) {
  EXPECT_EQ(DueOfferText(12), QStringLiteral("今天有 12 页需要复习 · 按 R 开始"));
}

}  // namespace
}  // namespace orvanta
