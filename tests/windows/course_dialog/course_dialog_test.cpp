// The course dialog's behaviour with every outside part faked: loading once,
// the pending choice, OK and Cancel, and a catalogue that cannot be read.
#include <gtest/gtest.h>

#include <string_view>

#include "tests/windows/course_dialog/fake_dialog_world.h"
#include "tests/windows/course_dialog/print_qstring.h"

namespace orvanta {
namespace {

// The three numbers 2, 4 and 3 all differ, so a swap of two fields shows up when this record is
// compared. In kLesson3 the last two are both 2, and such a swap would pass there.
const CourseRecord kLesson2 = Course("第二课 问候", "2", "4", "3");
const CourseRecord kLesson3 = Course("第三课 购物", "3", "2", "2");

class CourseDialogTest : public ::testing::Test {
 protected:
  // SetUp runs after the members are built, so the dialog already exists when the records are set.
  // That is early enough because the catalogue is read in Show. The first and third rows are
  // equal, so a list that drops duplicates would fail.
  void SetUp() override { world.catalogue.records = {kLesson2, kLesson3, kLesson2}; }

  // What OK must do for `course`, step by step.
  static QStringList OkSteps(const CourseRecord& c) {
    // Tests compare the whole log with this list, so a step that is missing, extra or out of order
    // fails. The four-argument arg() fills all places in one pass, so a title that itself contains
    // "%2" would not be filled in again.
    return {QStringLiteral("cue 63"),
            QStringLiteral("write study: kecheng=%1; wenjianjia=%2; kewen=%3; danci=%4")
                .arg(c.biaoti, c.wenjianjia, c.kewen, c.danci),
            QStringLiteral("change course %1 %2 %3 %4").arg(c.biaoti, c.wenjianjia, c.kewen, c.danci),
            QStringLiteral("hide"), QStringLiteral("main enabled 1")};
  }

  // The world must stay declared before the dialog: members are built in this order and destroyed
  // in reverse, and the dialog is made from the world.
  FakeDialogWorld world;
  CourseDialog dialog = world.MakeDialog();
};

TEST_F(CourseDialogTest, FirstShowingReadsTheCatalogueIntoTheListBeforeTheWindowAppears) {
  EXPECT_TRUE(dialog.Show());
  // The log is not cleared first, so this also shows that making the dialog reads nothing.
  EXPECT_EQ(world.log, (QStringList{"read catalogue", "add 3 rows", "show"}));
  EXPECT_EQ(world.rows, (QList<CourseRecord>{kLesson2, kLesson3, kLesson2})) << "in order, duplicates kept";
  EXPECT_EQ(world.shownChoice, FakeDialogWorld::kDesign);
}

TEST_F(CourseDialogTest, LaterShowingsNeitherReadNorAddAgain) {
  dialog.Show();
  dialog.CancelClicked();
  dialog.Show();
  dialog.OkClicked();
  dialog.Show();
  // Cancel and OK each close the dialog once here, so neither way of closing brings on a new read.
  EXPECT_EQ(world.catalogueReads, 1);
  EXPECT_EQ(world.rows.size(), 3);
  EXPECT_TRUE(world.visible);
}

TEST_F(CourseDialogTest, OkWithoutAnyClickConfirmsTheDesignChoice) {
  dialog.Show();
  // Dropping the steps of the opening leaves just what OK does in the log.
  world.log.clear();
  dialog.OkClicked();
  EXPECT_EQ(world.log, OkSteps(FakeDialogWorld::kDesign));
}

TEST_F(CourseDialogTest, AClickOnARowMakesItThePendingChoiceAndShowsIt) {
  dialog.Show();
  dialog.ListClicked(&kLesson3);
  EXPECT_EQ(dialog.PendingChoice(), kLesson3);
  EXPECT_EQ(world.shownChoice, kLesson3);
  world.log.clear();
  dialog.OkClicked();
  EXPECT_EQ(world.log, OkSteps(kLesson3));
}

TEST_F(CourseDialogTest, AClickThatLeavesNoRowSelectedKeepsThePendingChoice) {
  dialog.Show();
  // A null row stands for a click after which nothing is selected. It is tried twice: before any
  // choice, where the design choice stays, and after a click on kLesson2, where that record stays.
  dialog.ListClicked(nullptr);
  EXPECT_EQ(dialog.PendingChoice(), FakeDialogWorld::kDesign);
  dialog.ListClicked(&kLesson2);
  dialog.ListClicked(nullptr);
  EXPECT_EQ(dialog.PendingChoice(), kLesson2);
  EXPECT_EQ(world.shownChoice, kLesson2);
}

TEST_F(CourseDialogTest, CancelOnlyClosesAndThePendingChoiceSurvivesUntilOk) {
  dialog.Show();
  dialog.ListClicked(&kLesson2);
  world.log.clear();
  dialog.CancelClicked();
  // The two steps missing here compared with OK are the settings write and the course change.
  EXPECT_EQ(world.log, (QStringList{"cue 63", "hide", "main enabled 1"}));
  dialog.Show();
  EXPECT_EQ(world.shownChoice, kLesson2);
  world.log.clear();
  dialog.OkClicked();
  EXPECT_EQ(world.log, OkSteps(kLesson2));
}

TEST_F(CourseDialogTest, EveryOkWritesAllFourKeysAgain) {
  dialog.Show();
  dialog.OkClicked();
  dialog.Show();
  // Cleared after the first OK, so the expected write can come from the second one alone, although
  // the choice has not changed in between.
  world.log.clear();
  dialog.OkClicked();
  EXPECT_EQ(world.log, OkSteps(FakeDialogWorld::kDesign));
}

TEST_F(CourseDialogTest, OddTextsTravelAsTheyAre) {
  // Spaces at both ends, empty fields and a text that is no number: trimming, filling in a default
  // or converting to a number would each change the log.
  const CourseRecord odd = Course(" 第四课 ", "", "abc", "");
  dialog.Show();
  dialog.ListClicked(&odd);
  world.log.clear();
  dialog.OkClicked();
  EXPECT_EQ(world.log, OkSteps(odd));
}

TEST_F(CourseDialogTest, AnUnreadableCatalogueOpensWithTheRowsReadAndIsToldOnce) {
  // A failure and rows are set together, because a failed read can still carry the rows it got
  // before it stopped.
  world.catalogue.failure = CatalogueFailure::RowCountMismatch;
  world.catalogue.records = {kLesson2};
  dialog.Show();
  EXPECT_EQ(world.log, (QStringList{"read catalogue", "add 1 rows", "show", "message " + kCatalogueUnreadableMessage}));
  dialog.CancelClicked();
  world.log.clear();
  dialog.Show();
  // Neither the message nor the read comes back at the second showing, so a failed read is not
  // tried again.
  EXPECT_EQ(world.log, (QStringList{"show"}));
  world.log.clear();
  dialog.OkClicked();
  EXPECT_EQ(world.log, OkSteps(FakeDialogWorld::kDesign)) << "OK works with the design choice";
}

TEST_F(CourseDialogTest, AnEmptyCatalogueIsNoError) {
  world.catalogue.records.clear();
  dialog.Show();
  EXPECT_EQ(world.log, (QStringList{"read catalogue", "add 0 rows", "show"}));
}

// A read that takes its time (a catalogue that makes the helper hang) holds
// nothing up: the window shows at once, busy, and fills when the rows come.
TEST_F(CourseDialogTest, WhileTheCatalogueIsReadTheWindowShowsBusyAndFillsWhenTheRowsArrive) {
  // Holding the catalogue separates the request from its answer: Show logs the read, and the rows
  // come when DeliverCatalogue is called.
  world.holdCatalogue = true;
  EXPECT_TRUE(dialog.Show());
  EXPECT_EQ(world.log, (QStringList{"read catalogue", "show"}));
  EXPECT_TRUE(world.visible);
  EXPECT_TRUE(world.busy);
  EXPECT_TRUE(world.rows.isEmpty());
  EXPECT_EQ(world.shownChoice, FakeDialogWorld::kDesign);
  world.log.clear();
  world.DeliverCatalogue();
  // The log holds no second "show", so the rows go into the window that is already open.
  EXPECT_EQ(world.log, (QStringList{"add 3 rows"}));
  EXPECT_FALSE(world.busy);
  EXPECT_EQ(world.rows, (QList<CourseRecord>{kLesson2, kLesson3, kLesson2}));
}

// The buttons answer while the read runs, exactly as afterwards; the read
// goes on, and its rows are in the list at the next showing.
TEST_F(CourseDialogTest, WhileTheCatalogueIsReadOkAndCancelWorkAsAlways) {
  struct Case {
    const char* button;
    QStringList steps;
  };
  for (const Case& c :
       {Case{"cancel", {"cue 63", "hide", "main enabled 1"}}, Case{"ok", OkSteps(FakeDialogWorld::kDesign)}}) {
    // Each case needs its own world and dialog, since a dialog reads its catalogue once and the
    // second case would otherwise find the rows already there.
    FakeDialogWorld slowWorld;
    slowWorld.catalogue.records = {kLesson2};
    slowWorld.holdCatalogue = true;
    CourseDialog slowDialog = slowWorld.MakeDialog();
    slowDialog.Show();
    slowWorld.log.clear();
    // The string_view makes this a comparison of the text; two plain char pointers would be
    // compared by address.
    if (c.button == std::string_view("ok")) {
      slowDialog.OkClicked();
    } else {
      slowDialog.CancelClicked();
    }
    EXPECT_EQ(slowWorld.log, c.steps) << c.button;
    slowWorld.log.clear();
    slowWorld.DeliverCatalogue();
    EXPECT_EQ(slowWorld.log, (QStringList{"add 1 rows"})) << c.button << ": rows into the hidden list, nothing shown";
    EXPECT_FALSE(slowWorld.visible) << c.button;
    EXPECT_FALSE(slowWorld.busy) << c.button;
    slowWorld.log.clear();
    slowDialog.Show();
    EXPECT_EQ(slowWorld.log, (QStringList{"show"})) << c.button;
    // Closing during the read neither cancels nor repeats it: one request serves both showings.
    EXPECT_EQ(slowWorld.catalogueReads, 1) << c.button;
  }
}

TEST_F(CourseDialogTest, AFailedReadIsToldAfterTheReadWhileTheDialogShows) {
  world.holdCatalogue = true;
  world.catalogue.failure = CatalogueFailure::TimedOut;
  world.catalogue.records = {kLesson2};
  dialog.Show();
  EXPECT_EQ(world.log, (QStringList{"read catalogue", "show"})) << "nothing told before the read ends";
  world.log.clear();
  world.DeliverCatalogue();
  EXPECT_EQ(world.log, (QStringList{"add 1 rows", "message " + kCatalogueUnreadableMessage}));
  dialog.CancelClicked();
  world.log.clear();
  dialog.Show();
  EXPECT_EQ(world.log, (QStringList{"show"})) << "told once";
}

// With the dialog closed the failure is kept back, and the next Show reports it after the window
// is up. Here the read brings no rows at all, yet "add 0 rows" is still logged.
TEST_F(CourseDialogTest, AFailedReadThatEndsWhileTheDialogIsClosedIsToldAtTheNextShowing) {
  world.holdCatalogue = true;
  world.catalogue.failure = CatalogueFailure::TimedOut;
  world.catalogue.records.clear();
  dialog.Show();
  dialog.CancelClicked();
  world.log.clear();
  world.DeliverCatalogue();
  EXPECT_EQ(world.log, (QStringList{"add 0 rows"})) << "no message over the main window";
  world.log.clear();
  dialog.Show();
  EXPECT_EQ(world.log, (QStringList{"show", "message " + kCatalogueUnreadableMessage}));
  dialog.OkClicked();
  world.log.clear();
  dialog.Show();
  EXPECT_EQ(world.log, (QStringList{"show"})) << "told once";
}

TEST(CourseDialogPortsTest, MissingFunctionsAreRefused) {
  FakeDialogWorld world;
  // This reader answers at once with an empty result. It is a valid function, so the exception in
  // the second round can only be due to the missing cue.
  const auto read = [](const CatalogueReadDone& done) { done({}); };
  const auto cue = [](int16_t) {};
  // Round 0 removes the reader and round 1 the cue. The ports are rebuilt in each round, so one
  // function is missing at a time and each check is proved by itself.
  for (int missing = 0; missing < 2; ++missing) {
    CourseDialogPorts ports{world, world, world, read, world.settings, cue};
    if (missing == 0) ports.ReadCatalogue = nullptr;
    if (missing == 1) ports.PlayCue = nullptr;
    EXPECT_THROW(CourseDialog(ports, FakeDialogWorld::kDesign), std::invalid_argument) << missing;
  }
}

}  // namespace
}  // namespace orvanta
