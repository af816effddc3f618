/*
 * Checks how a program folder and a relative path written with backslashes become one native path.
 * Each table row gives a folder, a relative path and the exact result, and one parameterized test
 * runs once for every row. The rows fix that separators are converted but not collapsed, and that
 * an empty relative path adds nothing to the folder.
 */
#include "platform/paths/program_path.h"

#include <gtest/gtest.h>

#include <string>

namespace orvanta {

namespace {

struct PathCase {
  // Becomes the end of the gtest name, so it must be unique and hold no blanks.
  const char* name;
  const char* folder;
  const char* relative;
  const char* expected;
};

class NativePathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(NativePathTest, JoinsAndTurnsBackslashesIntoSlashes) {
  const PathCase& c = GetParam();
  // The rows are UTF-8 bytes and some hold Chinese names, so both sides are decoded the same way.
  EXPECT_EQ(orvanta::NativePath(QString::fromUtf8(c.folder), QString::fromUtf8(c.relative)),
            QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, NativePathTest,
    ::testing::Values(
        PathCase{"IntroMovie", "/opt/orvanta", "\\movie\\head.swf", "/opt/orvanta/movie/head.swf"},
        PathCase{"PageTen", "/opt/orvanta", "\\movie\\2\\kewen\\10.swf", "/opt/orvanta/movie/2/kewen/10.swf"},
        // An empty course folder leaves two separators in a row; they stay.
        PathCase{"EmptyCourseFolder", "/opt/orvanta", "\\movie\\\\kewen\\1.swf", "/opt/orvanta/movie//kewen/1.swf"},
        PathCase{"ChineseFileName", "/opt/orvanta", "\\magazine\\入门基础.exe", "/opt/orvanta/magazine/入门基础.exe"},
        PathCase{"BlankAndChineseInFolder", "/opt/Orvanta 课程", "\\setting\\system.ini",
                 "/opt/Orvanta 课程/setting/system.ini"},
        // A program folder at the root gives a doubled separator, as on Windows.
        PathCase{"FolderAtRoot", "/", "\\data\\data.mdb", "//data/data.mdb"},
        PathCase{"EmptyRelative", "/opt/orvanta", "", "/opt/orvanta"}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace orvanta
