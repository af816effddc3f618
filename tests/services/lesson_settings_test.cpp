// The settings keys read and written as what they hold, on a real settings
// file: the keys and their defaults must be the ones every settings file
// already written holds.
#include "services/lesson_tree/lesson_settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QStringEncoder>

#include "services/settings_store.h"
#include "tests/support/temp_program_folder.h"

namespace orvanta {

// Stands outside the unnamed namespace, beside CourseChoice, because GoogleTest looks for it in
// the type's own namespace.
void PrintTo(const CourseChoice& c, std::ostream* out) {
  *out << '{' << c.title.toStdString() << ", " << c.folder.toStdString() << ", " << c.textPages.toStdString() << ", "
       << c.wordPages.toStdString() << '}';
}

namespace {

const QString kIni = "setting/system.ini";

// GB18030 covers all of Unicode, so the Korean titles below can be written to the file as well as
// the Chinese ones.
QByteArray Gb18030(const QString& text) {
  return QStringEncoder("GB18030").encode(text);
}

// The order of the members matters: the store's path comes from the folder, which must be
// constructed first.
struct LessonSettingsTest : ::testing::Test {
  TempProgramFolder folder;
  SettingsStore store{folder.file(kIni)};
};

TEST_F(LessonSettingsTest, AFileWithEveryKeyReadsAsWhatItHolds) {
  // The page counts are kept as the text in the file: "abc" comes back unchanged, and nothing at
  // this level turns it into a number.
  folder.write(kIni, Gb18030("[study]\r\nkecheng=第二课 问候\r\nwenjianjia=2\r\nkewen=4\r\ndanci=abc\r\n"
                             "[setup]\r\nanzhuang=shi\r\n[orvanta]\r\nhomepage=https://school.example.net/\r\n"
                             "slowspeed=0.6\r\ndaystart=5\r\n"
                             "weights=0.4, 1.2, 3.1, 15.7, 7.1, 0.6, 1.6, 0.01, 1.5, 0.15, 1.0, 1.9, 0.1, 0.3, "
                             "2.3, 0.2, 2.9, 0.5, 0.6, 0.1, 0.15\r\n"
                             "[lastplace]\r\n2=danci 3\r\n3=kewen\r\n"));
  EXPECT_EQ(ReadCourseChoice(store), (CourseChoice{"第二课 问候", "2", "4", "abc"}));
  EXPECT_EQ(ReadInstallAnswer(store), "shi");
  EXPECT_FALSE(InstallPromptDue(ReadInstallAnswer(store)));
  EXPECT_EQ(ReadHomePage(store, "https://built-in.example/"), "https://school.example.net/");
  EXPECT_EQ(ReadSlowSpeed(store), 0.6);
  EXPECT_EQ(ReadStudySettings(store).day.StartHour(), 5);
  // Index 3 is the fourth of the 21 numbers in the list, so this also shows that the list is split
  // in order.
  EXPECT_EQ(ReadStudySettings(store).parameters.weights[3], 15.7);
  EXPECT_EQ(ReadPlace(store, "2"), (LessonPage{"2", LessonMode::Words, 3}));
  EXPECT_EQ(ReadPlace(store, "3"), std::nullopt) << "a place without its page is none";
}

// The store's file was not written, so each value here is a built-in default. A missing file is no
// problem to report either.
TEST_F(LessonSettingsTest, WithoutAFileEveryKeyReadsAsItsDefault) {
  EXPECT_EQ(ReadCourseChoice(store), DefaultCourse());
  EXPECT_EQ(DefaultCourse(), (CourseChoice{"第一课", "1", "1", "1"}));
  EXPECT_TRUE(InstallPromptDue(ReadInstallAnswer(store)));
  EXPECT_EQ(ReadHomePage(store, "https://built-in.example/"), "https://built-in.example/");
  EXPECT_EQ(ReadSlowSpeed(store), 0.75);
  EXPECT_EQ(ReadStudySettings(store).day.StartHour(), 4);
  EXPECT_EQ(ReadStudySettings(store).parameters.weights, study::SchedulerParameters::Defaults().weights);
  EXPECT_FALSE(ReadStudySettings(store).problem);
  EXPECT_EQ(ReadPlace(store, "1"), std::nullopt);
}

TEST_F(LessonSettingsTest, WritesLandUnderTheKeysTheFileAlwaysHeld) {
  ASSERT_TRUE(QDir().mkpath(folder.file("setting")));
  EXPECT_TRUE(WriteCourseChoice(store, {"제1과 인사", "2", "4", "3"}));
  WriteInstallAnswered(store);
  // The bytes are compared, so the order of sections and keys, the CRLF line ends and the encoding
  // are all fixed by this test.
  EXPECT_EQ(
      folder.read(kIni),
      Gb18030("[study]\r\nkecheng=제1과 인사\r\nwenjianjia=2\r\nkewen=4\r\ndanci=3\r\n[setup]\r\nanzhuang=shi\r\n"));
  // A new store has to take the values from the disk; the first one might answer from what it was
  // just given.
  EXPECT_EQ(ReadCourseChoice(SettingsStore(folder.file(kIni))), (CourseChoice{"제1과 인사", "2", "4", "3"}));
}

TEST_F(LessonSettingsTest, APlaceIsKeptOnlyForAFolderThatCanBeAKey) {
  // Split at its first equals sign, this line is the key "a" with the value "b=kewen 2", so a
  // folder named "a=b" could not find its place again.
  folder.write(kIni, "[lastplace]\r\na=b=kewen 2\r\n");
  // As keys these would be empty, cut at the equals sign, taken for a section or a comment,
  // stripped of a leading blank, or broken over two lines.
  for (const char* courseFolder : {"", "a=b", "[x]", ";x", " 3", "a\nb"}) {
    EXPECT_FALSE(CanKeepPlaceOf(courseFolder)) << courseFolder;
    EXPECT_EQ(ReadPlace(store, courseFolder), std::nullopt) << courseFolder;
  }
  EXPECT_TRUE(CanKeepPlaceOf("第二课"));
}

TEST_F(LessonSettingsTest, TheSlowSpeedIsOneOfItsStepsOrTheDefault) {
  // The value counts, not its spelling: "0.50" is the step 0.5. A number between steps is not
  // moved to the nearest one by rule: 0.7 gives the default 0.75, as do "nan" and "inf", which can
  // parse as numbers.
  const std::pair<const char*, double> cases[] = {{"0.5", 0.5},  {"0.9", 0.9},  {"1", 1.0},   {"0.7", 0.75},
                                                  {"2", 0.75},   {"-1", 0.75},  {"x", 0.75},  {"", 0.75},
                                                  {"nan", 0.75}, {"0.50", 0.5}, {"inf", 0.75}};
  for (const auto& [text, speed] : cases) {
    folder.write(kIni, QByteArray("[orvanta]\r\nslowspeed=") + text + "\r\n");
    EXPECT_EQ(ReadSlowSpeed(SettingsStore(folder.file(kIni))), speed) << text;
  }
  // The file still holds the last case's "inf". The whole file is compared next, so the old line
  // must be replaced and not joined by a second one.
  WriteSlowSpeed(store, 0.6);
  EXPECT_EQ(folder.read(kIni), "[orvanta]\r\nslowspeed=0.6\r\n");
  EXPECT_EQ(ReadSlowSpeed(SettingsStore(folder.file(kIni))), 0.6);
}

// An empty place means that the text must be refused.
struct PlaceCase {
  const char* text;
  std::optional<LessonPage> place;  // of course folder "1"
};

class PlaceTexts : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceTexts, ReadAsAPlaceOrNone) {
  EXPECT_EQ(PlaceFromText("1", QString::fromUtf8(GetParam().text)), GetParam().place);
  const QString text = QString::fromUtf8(GetParam().text);
  // Places are written with single blanks, so only a text already in that form can come back the
  // same: "  kewen   2 " is read as page 2 but would be written "kewen 2".
  if (GetParam().place && text == text.simplified()) {
    EXPECT_EQ(PlaceText(*GetParam().place), text);
  }
}

// The full text stands without a page number, while the other modes need one from 1 up to the last
// page a lesson may have, which 40000 exceeds.
INSTANTIATE_TEST_SUITE_P(Texts, PlaceTexts,
                         ::testing::Values(PlaceCase{"kewen 3", LessonPage{"1", LessonMode::LessonText, 3}},
                                           PlaceCase{"danci 12", LessonPage{"1", LessonMode::Words, 12}},
                                           PlaceCase{"quanwen", LessonPage{"1"}},
                                           PlaceCase{"  kewen   2 ", LessonPage{"1", LessonMode::LessonText, 2}},
                                           PlaceCase{"kewen 0", {}}, PlaceCase{"kewen -1", {}},
                                           PlaceCase{"kewen 40000", {}}, PlaceCase{"kewen", {}},
                                           PlaceCase{"kewen x", {}}, PlaceCase{"other 2", {}}, PlaceCase{"", {}}));

}  // namespace
}  // namespace orvanta
