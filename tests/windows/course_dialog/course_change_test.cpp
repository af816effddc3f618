// OK on the real lesson player: the course and its title, the full-text
// movie of the new course, two click cues, the course stored and the window
// enabled again.
#include <gtest/gtest.h>

#include "tests/support/fake_main_window.h"
#include "tests/windows/course_dialog/fake_dialog_world.h"

namespace orvanta {
namespace {

TEST(CourseChangeTest, OkStartsTheChosenCourseInFullTextMode) {
  FakeMainWindow main;
  LessonPlayer player = main.MakePlayer();
  player.Load();
  FakeDialogWorld dialogWindow;
  dialogWindow.catalogue.records = {Course("第二课 问候", "2", "4", "3")};
  CourseDialog dialog(CourseDialogPorts{
                          .view = dialogWindow,
                          .main = player,
                          .messages = dialogWindow,
                          .ReadCatalogue = [&](const CatalogueReadDone& done) { done(dialogWindow.catalogue); },
                          .settings = main.settings,
                          .PlayCue = [&](int16_t code) { main.log << QStringLiteral("cue %1").arg(code); },
                      },
                      FakeDialogWorld::kDesign);

  player.Click(MainButton::Course);  // the fake main window "shows" the dialog
  ASSERT_FALSE(player.IsEnabled());
  dialog.Show();
  dialog.ListClicked(&dialogWindow.rows.at(0));
  main.log.clear();
  dialog.OkClicked();

  EXPECT_EQ(player.State().CourseFolder, "2");
  EXPECT_EQ(player.State().TextPageCount, "4");
  EXPECT_EQ(player.State().WordPageCount, "3");
  EXPECT_EQ(main.title, "第二课 问候");
  EXPECT_EQ(main.Movies(), (QStringList{"\\movie\\head.swf", "\\movie\\2\\quanwen.swf"}));
  EXPECT_EQ(main.log.count(QStringLiteral("cue 63")), 2);
  EXPECT_EQ(main.log.first(), "cue 63");
  EXPECT_TRUE(player.IsEnabled());
  EXPECT_TRUE(main.windowEnabled);
  EXPECT_EQ(main.log.last(), "enabled 1") << "the window is enabled after the full-text command";
  EXPECT_EQ(ReadCourseChoice(main.settings), (CourseChoice{"第二课 问候", "2", "4", "3"}));
}

}  // namespace
}  // namespace orvanta
