// Study in the real program under openbox: grading with the keys, a review
// of the due pages, the study log window, and records that cannot be used.
#include <chrono>

#include "services/study/study_database.h"
#include "services/study/study_store.h"
#include "tests/e2e/e2e_fixture.h"
#include "tests/support/window_manager.h"

namespace orvanta::e2e {
namespace {

using namespace std::chrono_literals;

// The cast drops the fraction of a millisecond, so the result is never later than the moment of
// the call and can serve as a lower bound.
study::StudyTime Now() {
  return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

class StudyTest : public E2eTest {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running.
    ASSERT_TRUE(windowManager.ok()) << windowManager.Error().toStdString();
    // A script with nothing after its first line does nothing and exits with 0.
    program.AddCommand("xdg-open", "#!/bin/sh\n");
  }

  // Works on the program's study records, as a second program would.
  template <typename Work>
  auto WithStore(Work work) const {
    // The database is opened anew for each call and goes away on return, so `work` must hand back
    // values, not references or pointers into the store.
    study::StudyDatabase database({.file = program.StudyDatabaseFile(), .onUnavailable = {}});
    study::FsrsScheduler scheduler;
    study::StudyStore store(database, scheduler);
    return work(store);
  }

  // Empty when the page has no card. The id is course, kind and page, as in the movie's path
  // without its ending: "1/kewen/2" for 1/kewen/2.swf.
  std::optional<study::CardMemory> StoredCard(const QString& cardId) const {
    // The return type is spelled out because the two returns have different types.
    return WithStore([&](study::StudyStore& store) -> std::optional<study::CardMemory> {
      for (const study::StoredCard& card : store.AllCards())
        if (card.cardId == cardId) return card.memory;
      return std::nullopt;
    });
  }

  // Only sends the key; a test that expects another page uses KeyAndExpect instead.
  bool Press(const QString& key) { return program.PressKeys(program.Window(), {key}); }

  WindowManager windowManager;
};

TEST_F(StudyTest, Key3GradesThePageOnScreenAndTheCardIsInTheRecords) {
  ASSERT_TRUE(StartWith(CourseSettings("3", "3")));
  ASSERT_TRUE(ClickAndExpect({"kewenbtn", "1/kewen/1.swf", false, true}));
  ASSERT_TRUE(KeyAndExpect({"Right", "1/kewen/2.swf", true, true}));
  // Taken before the key, so the due time can be checked against it however long the key takes to
  // arrive.
  const study::StudyTime before = Now();
  ASSERT_TRUE(Press("3"));
  // The program writes the card in its own process, some time after the key, so the records are
  // polled.
  ASSERT_TRUE(WaitUntil([&] { return StoredCard("1/kewen/2").has_value(); }, kReactionTimeoutMs))
      << "no card for the graded page";
  const study::CardMemory card = *StoredCard("1/kewen/2");
  EXPECT_EQ(card.reps, 1);
  EXPECT_EQ(card.state, study::CardState::Learning);
  EXPECT_GE(card.due, before + 10min) << "a new page graded good comes back after the 10-minute step";
  EXPECT_FALSE(StoredCard("1/kewen/1").has_value()) << "a page left ungraded has a card";
  // The grade's time is the page's time on screen before the key: the
  // check of the page turn above held it there for a second and a half.
  const std::vector<study::ReviewLogEntry> log = WithStore([](study::StudyStore& store) { return store.ReviewLog(); });
  ASSERT_EQ(log.size(), 1u);
  // The lower limit leaves slack below the second and a half; the upper one would catch a point in
  // time stored in place of a duration.
  EXPECT_GE(log[0].durationMs, 1000);
  EXPECT_LE(log[0].durationMs, 60000);
}

// Both pages are graded good once in the past, before the program starts. The ten-minute step puts
// them about 30 and 2 days overdue, so kewen page 3 comes first and danci page 1 second.
TEST_F(StudyTest, RReviewsTheDuePagesMostOverdueFirst) {
  const study::StudyTime now = Now();
  WithStore([&](study::StudyStore& store) {
    // A failed ASSERT leaves only this lambda, not the test, and it needs the lambda to return
    // nothing.
    ASSERT_TRUE(store.Available());
    ASSERT_TRUE(store.GradePage({"1", "danci", 1}, study::Grade::Good, now - 2 * 24h, 5s));
    ASSERT_TRUE(store.GradePage({"1", "kewen", 3}, study::Grade::Good, now - 30 * 24h, 5s));
  });
  ASSERT_TRUE(StartWith(CourseSettings("3", "3")));
  ASSERT_TRUE(KeyAndExpect({"r", "1/kewen/3.swf", true, true}));
  EXPECT_EQ(program.LookOf("kewenbtn"), Look::Over) << "the lesson-text button is not latched";
  ASSERT_TRUE(KeyAndExpect({"3", "1/danci/1.swf", false, true}));
  // Grading the last due page leaves it on screen, so the expected picture is the same as before
  // the key.
  ASSERT_TRUE(KeyAndExpect({"3", "1/danci/1.swf", false, true}));
  // One repetition comes from the grade stored above and one from the review. The default value
  // keeps the poll from reading an empty result.
  ASSERT_TRUE(
      WaitUntil([&] { return StoredCard("1/danci/1").value_or(study::CardMemory{}).reps == 2; }, kReactionTimeoutMs));
  // Another ten-minute step would fail this: the second good grade has to move the page on by more
  // than a day.
  EXPECT_GT(StoredCard("1/kewen/3")->due, now + 24h) << "the reviewed page did not move to a later date";
  EXPECT_GT(StoredCard("1/danci/1")->due, now + 24h);
}

TEST_F(StudyTest, LOpensTheStudyLogAndLClosesIt) {
  ASSERT_TRUE(StartWith(CourseSettings("3", "3")));
  ASSERT_TRUE(ClickAndExpect({"kewenbtn", "1/kewen/1.swf", false, true}));
  ASSERT_TRUE(Press("l"));
  XWindow log = 0;
  ASSERT_TRUE(program.WaitForOtherWindow(&log)) << "no study log window";
  // If the window is already gone, the empty rectangle fails the comparison instead of an empty
  // optional being read.
  EXPECT_EQ(WindowRect(log).value_or(QRect()).size(), QSize(760, 330));
  // The key goes to the log window, not to the main window as Press would send it.
  ASSERT_TRUE(program.PressKeys(log, {"l"}));
  EXPECT_TRUE(WaitUntil([&] { return program.OtherWindows().isEmpty(); }, kReactionTimeoutMs))
      << "the study log stayed open";
  // The lesson went on meanwhile and the keys are the main window's again.
  EXPECT_TRUE(KeyAndExpect({"Right", "1/kewen/2.swf", true, true}));
}

TEST_F(StudyTest, DamagedRecordsAreToldOnceAndTheLessonsPlayOn) {
  // Written before the start and not left empty, since SQLite takes an empty file for a new
  // database. The 200 lines make 5400 bytes of plain text without its header.
  program.Folder().write("user-data/orvanta/study.sqlite", QByteArray("these are no study records\n").repeated(200));
  ASSERT_TRUE(StartWith(CourseSettings("3", "3")));
  ASSERT_TRUE(WaitUntil([&] { return program.Error().contains("study records unavailable"); }, kReactionTimeoutMs))
      << program.Error().toStdString();
  ASSERT_TRUE(ClickAndExpect({"kewenbtn", "1/kewen/1.swf", false, true}));
  // Grading and reviewing both need the records. Neither may repeat the message or leave page 1,
  // or the Right key below would not land on page 2.
  ASSERT_TRUE(Press("3"));
  ASSERT_TRUE(Press("r"));
  ASSERT_TRUE(KeyAndExpect({"Right", "1/kewen/2.swf", true, true}));
  EXPECT_EQ(program.Error().count("study records unavailable"), 1) << program.Error().toStdString();
}

}  // namespace
}  // namespace orvanta::e2e
