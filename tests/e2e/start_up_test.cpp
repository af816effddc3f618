// Start-up of the real program: the window, the intro movie, and the course
// the settings file names (or its defaults).
#include <QFile>

#include "tests/e2e/e2e_fixture.h"

namespace orvanta::e2e {
namespace {

using StartUpTest = E2eTest;

struct TitleRun {
  QImage title;       // the title label's area once the intro movie plays
  QImage background;  // the background picture beneath the label
  bool settingsFileAfter = false;
};

TitleRun RunWith(const std::optional<QString>& settings) {
  ProgramUnderTest program;
  if (settings) program.WriteSettings(*settings);
  EXPECT_TRUE(program.Start()) << program.Error().toStdString();
  EXPECT_TRUE(program.WaitForMovie("head.swf", kFirstFrameTimeoutMs)) << program.Error().toStdString();
  return {program.GrabControl("tishilabel"), program.BackgroundOf("tishilabel"),
          QFile::exists(program.Folder().file("setting/system.ini"))};
}

TEST(StartUpWithoutSettings, ShowsTheDefaultTitleAndPlaysTheIntroMovie) {
  const TitleRun withoutFile = RunWith(std::nullopt);
  EXPECT_FALSE(withoutFile.settingsFileAfter) << "start-up wrote a settings file";
  // The same start-up otherwise (the prompt not yet answered), the title named.
  const TitleRun named = RunWith(QStringLiteral("[study]\r\nkecheng=第一课\r\n"));
  ASSERT_FALSE(withoutFile.title.isNull());
  EXPECT_TRUE(withoutFile.title == named.title) << "the title differs from \"第一课\"";
  EXPECT_TRUE(withoutFile.title != withoutFile.background) << "no title is shown";
}

TEST_F(StartUpTest, AnIncompleteSettingsFilePlaysCourseOneWithOnePageEach) {
  ASSERT_TRUE(StartWith(QStringLiteral("[setup]\r\nanzhuang=shi\r\n")));
  const QByteArray settingsBefore = program.SettingsBytes();
  EXPECT_TRUE(ClickAndExpect({"kewenbtn", "1/kewen/1.swf", false, true}));
  EXPECT_TRUE(ClickAndExpect({"nextbtn", "1/kewen/1.swf", true, false}));
  EXPECT_TRUE(ClickAndExpect({"cizubtn", "1/danci/1.swf", false, true}));
  EXPECT_TRUE(program.OtherWindows().isEmpty()) << "a word count of 1 showed a message";
  EXPECT_EQ(program.SettingsBytes(), settingsBefore) << "the main window changed the settings file";
}

}  // namespace
}  // namespace orvanta::e2e
