// The movies the check requires of a tree are exactly the movies the player
// asks for while the learner walks every page of every course: the check
// runs on a copy of the demo tree without its movies, so that each movie it
// requires is a finding of its own, and the real lesson player, with fakes
// for its window, pages through the same courses.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <optional>
#include <set>
#include <string>

#include "catalogue/read_catalogue.h"
#include "services/lesson_tree/tree_names.h"
#include "tests/support/fake_main_window.h"
#include "tests/tools/check/demo_tree_copy.h"
#include "tools/check/lesson_tree_check.h"

namespace orvanta {
namespace {

// Tree paths ("movie/2/kewen/3.swf"), sorted, as failures print them.
using Movies = std::set<std::string>;

void RemoveMovies(const TempProgramFolder& tree) {
  QDirIterator it(tree.file("movie"), {QStringLiteral("*.swf")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) ASSERT_TRUE(QFile::remove(it.next()));
}

Movies MoviesTheCheckRequires(const QString& tree) {
  const CheckReport report = CheckLessonTree({.tree = tree, .helper = BuiltCatalogueHelper(), .progress = {}});
  Movies movies;
  for (const CheckFinding& finding : report.findings) {
    EXPECT_TRUE(finding.what.startsWith("missing, needed by "))
        << finding.path.toStdString() << ": " << finding.what.toStdString();
    movies.insert(finding.path.toStdString());
  }
  return movies;
}

// From the window's load on: the course `change` chose, if any, then every
// mode and every page of it.
Movies MoviesThePlayerPlays(const std::map<QString, QString>& settings, const std::optional<CourseChoice>& change) {
  FakeMainWindow fake;
  fake.settings.values = settings;
  fake.settings.values["setup/anzhuang"] = "shi";
  LessonPlayer player = fake.MakePlayer();
  player.Load();
  if (change) player.ChangeCourse(*change);
  for (MainButton mode : {MainButton::FullText, MainButton::LessonText, MainButton::Words}) {
    player.Click(mode);
    for (int turn = 0; fake.buttonVisible[MainButton::Next] && turn < 1000; ++turn) player.Click(MainButton::Next);
  }
  Movies movies;
  for (const QString& movie : fake.Movies()) movies.insert(lesson_tree::TreePath(movie).toStdString());
  return movies;
}

TEST(PlayerMoviesTest, TheCheckRequiresWhatThePlayerPlaysInTheFirstRunsCourseAndEveryCourseOfTheCatalogue) {
  TempProgramFolder tree;
  CopyDemoTree(tree);
  RemoveMovies(tree);
  const CatalogueReadResult catalogue = ReadCatalogue(tree.path(), BuiltCatalogueHelper());
  ASSERT_TRUE(catalogue.ok());
  ASSERT_EQ(catalogue.records.size(), 3);

  Movies played = MoviesThePlayerPlays({}, std::nullopt);
  for (const CourseRecord& course : catalogue.records)
    played.merge(MoviesThePlayerPlays({}, CourseChoice{course.biaoti, course.wenjianjia, course.kewen, course.danci}));
  EXPECT_EQ(MoviesTheCheckRequires(tree.path()), played);
}

// One course, the one the tree's settings file names, with an empty catalogue.
struct CourseCase {
  const char* name;
  const char* folder;
  const char* textPages;
  const char* wordPages;
};

void PrintTo(const CourseCase& course, std::ostream* out) {
  *out << course.name;
}

class OneCourse : public ::testing::TestWithParam<CourseCase> {};

TEST_P(OneCourse, TheCheckRequiresWhatThePlayerPlays) {
  TempProgramFolder tree;
  CopyDemoTree(tree);
  RemoveMovies(tree);
  QFile::remove(tree.file("data/data.mdb"));
  ASSERT_TRUE(
      QFile::copy(qEnvironmentVariable("ORVANTA_TEST_DATA") + "/catalogue/empty.mdb", tree.file("data/data.mdb")));
  const CourseCase& course = GetParam();
  tree.write("setting/system.ini", QStringLiteral("[study]\r\nwenjianjia=%1\r\nkewen=%2\r\ndanci=%3\r\n")
                                       .arg(course.folder, course.textPages, course.wordPages)
                                       .toUtf8());

  const Movies played = MoviesThePlayerPlays(
      {{"study/wenjianjia", course.folder}, {"study/kewen", course.textPages}, {"study/danci", course.wordPages}},
      std::nullopt);
  EXPECT_EQ(MoviesTheCheckRequires(tree.path()), played);
}

INSTANTIATE_TEST_SUITE_P(Courses, OneCourse,
                         ::testing::Values(CourseCase{"BothModes", "2", "4", "3"},
                                           CourseCase{"NoWordPages", "3", "2", "0"},
                                           CourseCase{"NoLessonTextPages", "2", "0", "1"},
                                           CourseCase{"CountsRoundedHalfToEven", "2", "2.5", "0.5"},
                                           CourseCase{"BlanksAroundTheCounts", "3", " 2 ", "1"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvanta
