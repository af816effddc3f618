// Which files the movie view may play and the movie scheme may serve: real
// files, folders and links in a temporary program folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/movie/movie_check.h"
#include "platform/movie/movie_scheme.h"
#include "platform/movie/served_files.h"
#include "tests/support/swf_writer.h"
#include "tests/support/temp_program_folder.h"

namespace orvanta {
namespace {

// Builds a small program folder on disk and asks two classes about paths into it. MovieCheck takes
// a file path as the program asks for it and sorts it into a kind, with a scheme path when it can
// be played; ServedFiles takes a scheme path and returns the real file, or an empty string when it
// refuses. SetUp lays out the files and links before each test, so a test may add or overwrite
// files without touching the others. The last test joins both halves by turning a choice into a
// URL and back into its file.
class MovieAccessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program_.write("movie/head.swf", "FWS\x0a rest of a movie");
    program_.write("movie/1/kewen/1.swf", "CWS compressed movie");
    // Found through "movie//kewen/1.swf", the path that results when the course folder between the
    // two slashes is empty.
    program_.write("movie/kewen/1.swf", "FWS movie of an empty course folder");
    // The '#' and '%' have meanings of their own in a URL and the other characters are not ASCII,
    // so this name survives the trip through the scheme only when it is encoded and decoded
    // properly.
    program_.write(QStringLiteral("movie/课文 #1%.swf"), "ZWS movie with an odd name");
    program_.write("movie/not_a_movie.swf", "<html>");
    program_.write("movie2/1.swf", "FWS beside the movie tree");
    program_.write("setting/system.ini", "[study]\nkecheng=x\n");
    // It starts like a movie, so a refusal can only come from where it lies and not from its
    // content.
    program_.write("setting/movie_like.swf", "FWS outside the movie tree");
    program_.write("ruffle/ruffle.js", "// player");
    program_.write("fonts/NanumGothic.ttf", "font");
    // Two links lead out of the movie tree, one to a file and one to a folder, and the third stays
    // inside. Judging by the path's text alone would accept all three.
    link("setting/movie_like.swf", "movie/link_out.swf");
    link("setting", "movie/folder_out");
    link("movie/head.swf", "movie/link_in.swf");
  }

  // The target comes first and the link's name second, as in QFile::link. A failed assertion ends
  // only this helper, but the test is still marked as failed.
  void link(const QString& target, const QString& name) {
    ASSERT_TRUE(QFile::link(program_.file(target), program_.file(name)));
  }

  // Joins the text as it stands, so doubled slashes and ".." reach the code under test instead of
  // being tidied away here.
  QString path(const QString& relative) const { return program_.path() + '/' + relative; }

  TempProgramFolder program_;
};

TEST_F(MovieAccessTest, SortsPathsIntoPlayableMissingRefusedAndUnplayable) {
  using Kind = MovieChoice::Kind;
  struct Case {
    QString relative;
    Kind kind;
    QString schemePath;
  };
  // The place is judged before existence: "movie/../setting/none.swf" does not exist, yet it is
  // Refused and not Missing. A folder inside the tree, such as "movie/1", counts as Missing.
  // Playable paths come back resolved, so "movie/link_in.swf" yields the scheme path of head.swf.
  const Case cases[] = {
      {"movie/head.swf", Kind::Playable, "/movie/head.swf"},
      {"movie/1/kewen/1.swf", Kind::Playable, "/movie/1/kewen/1.swf"},
      {"movie//kewen/1.swf", Kind::Playable, "/movie/kewen/1.swf"},  // empty course folder
      {"movie/1/../head.swf", Kind::Playable, "/movie/head.swf"},
      {"movie/link_in.swf", Kind::Playable, "/movie/head.swf"},
      {"movie/1/kewen/9.swf", Kind::Missing, ""},
      {"movie/1", Kind::Missing, ""},
      {"movie/../setting/system.ini", Kind::Refused, ""},
      {"movie/../setting/none.swf", Kind::Refused, ""},
      {"movie2/1.swf", Kind::Refused, ""},
      {"movie/link_out.swf", Kind::Refused, ""},
      {"movie/folder_out/movie_like.swf", Kind::Refused, ""},
      {"setting/movie_like.swf", Kind::Refused, ""},
      {"movie/not_a_movie.swf", Kind::Unplayable, ""},
  };
  const MovieCheck check(program_.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.relative.toStdString());
    const MovieChoice choice = check.Check(path(c.relative));
    EXPECT_EQ(choice.kind, c.kind);
    EXPECT_EQ(choice.schemePath, c.schemePath);
  }
}

TEST_F(MovieAccessTest, RefusesAbsolutePathsOutsideTheProgramAndNulCharacters) {
  const MovieCheck check(program_.path());
  EXPECT_EQ(check.Check("/etc/passwd").kind, MovieChoice::Kind::Refused);
  // File calls that take C strings would stop at the NUL and open head.swf, a playable movie,
  // although the path asked for is a different one.
  EXPECT_EQ(check.Check(path("movie/head.swf") + QChar(0) + "x").kind, MovieChoice::Kind::Refused);
}

// Whether a movie keeps to itself is told from its tags, walked on the GUI
// thread: only for a movie whose length (inflated, as its header says) is
// within the limit. A larger one, however small its file, is not walked and
// counts as one that may tell.
TEST_F(MovieAccessTest, OnlyMoviesWithinTheWalkLimitAreWalkedToKeepToThemselves) {
  // A frame and metadata of any length: a movie that keeps to itself.
  const auto framesOnly = [](qint64 bytes) {
    const QByteArray tags = swf::Tag(77, QByteArray(bytes, ' ')) + swf::Tag(1, {});
    // mid(3, 5) keeps the version and the header's length field, which counts the uncompressed
    // movie. qCompress puts a four-byte length of its own before the zlib stream, and mid(4) drops
    // it because the format has no place for it.
    const QByteArray fws = swf::MovieOfTags(Qt::white, 12 << 8, 1, tags);
    // The same compressed: a zlib stream after the 8 bytes of the header.
    return "CWS" + fws.mid(3, 5) + qCompress(fws.mid(8), 9).mid(4);
  };
  const struct {
    const char* what;
    // Counts only the metadata's bytes. The header and tags come on top, which is why the case
    // within the limit stays 1024 bytes below it.
    qint64 inflated;
    bool keeps;
  } cases[] = {
      {"a small movie", 64 * 1024, true},
      {"one just within the limit", MovieCheck::kMaxBytesWalked - 1024, true},
      {"one inflating beyond it", MovieCheck::kMaxBytesWalked + 1024 * 1024, false},
  };
  const MovieCheck check(program_.path());
  for (const auto& c : cases) {
    const QByteArray movie = framesOnly(c.inflated);
    ASSERT_LT(movie.size(), 256 * 1024) << c.what << ": the file is small however long the movie";
    // Each round overwrites the same file while `check` lives on, so an answer remembered from the
    // round before would fail the last case.
    program_.write("movie/frames.swf", movie);
    EXPECT_EQ(check.Check(path("movie/frames.swf")).keepsToItself, c.keeps) << c.what;
  }
}

TEST_F(MovieAccessTest, RelativePathsCountFromTheProgramFolder) {
  const MovieChoice choice = MovieCheck(program_.path()).Check("movie/head.swf");
  EXPECT_EQ(choice.kind, MovieChoice::Kind::Playable);
  EXPECT_EQ(choice.schemePath, "/movie/head.swf");
}

TEST_F(MovieAccessTest, NoticeNamesTheFileAsTheProgramAskedForIt) {
  const MovieCheck check(program_.path());
  // The notice drops the program folder, turns slashes into backslashes and keeps doubled slashes
  // and ".." as they were asked for. A path outside the program folder is shown unchanged, and a
  // playable movie gives no text.
  EXPECT_EQ(MovieNotice(check.Check(path("movie/1/kewen/9.swf"))),
            QStringLiteral("找不到影片：\\movie\\1\\kewen\\9.swf"));
  EXPECT_EQ(MovieNotice(check.Check(path("movie//kewen/9.swf"))),
            QStringLiteral("找不到影片：\\movie\\\\kewen\\9.swf"));
  EXPECT_EQ(MovieNotice(check.Check(path("movie/../setting/system.ini"))),
            QStringLiteral("无法播放影片：\\movie\\..\\setting\\system.ini"));
  EXPECT_EQ(MovieNotice(check.Check(path("movie/not_a_movie.swf"))),
            QStringLiteral("无法播放影片：\\movie\\not_a_movie.swf"));
  EXPECT_EQ(MovieNotice(check.Check("/etc/passwd")), QStringLiteral("无法播放影片：/etc/passwd"));
  EXPECT_EQ(MovieNotice(check.Check(path("movie/head.swf"))), QString());
}

TEST_F(MovieAccessTest, SchemeServesOnlyRuffleFontsAndTheMovieTree) {
  const ServedFiles files(program_.path());
  // FileFor answers with links resolved, and the temporary folder may itself be reached through a
  // link, so the expected paths must start from the canonical folder.
  const QString canonicalProgram = QDir(program_.path()).canonicalPath();
  struct Case {
    QString schemePath;
    QString served;  // relative to the program folder; empty when refused
  };
  // The scheme is stricter than MovieCheck about the text of a path: "/movie/1/../head.swf" is
  // refused although it ends inside the tree, and so is a "." segment. A doubled slash inside the
  // movie tree still passes.
  const Case cases[] = {
      {"/ruffle/ruffle.js", "ruffle/ruffle.js"},
      {"/fonts/NanumGothic.ttf", "fonts/NanumGothic.ttf"},
      {"/movie/1/kewen/1.swf", "movie/1/kewen/1.swf"},
      {"/movie//kewen/1.swf", "movie/kewen/1.swf"},
      {"/movie/link_in.swf", "movie/head.swf"},
      {"/setting/system.ini", ""},
      {"/movie/../setting/system.ini", ""},
      {"/movie/1/../head.swf", ""},
      {"/movie/./head.swf", ""},
      {"/movie/link_out.swf", ""},
      {"/movie/folder_out/system.ini", ""},
      {"/movie2/1.swf", ""},
      {"/movie", ""},
      {"/movie/1", ""},
      {"//etc/passwd", ""},
      {"/etc/passwd", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.schemePath.toStdString());
    // A refusal must stay an empty string; adding the folder to it would make the test expect the
    // program folder itself.
    const QString expected = c.served.isEmpty() ? QString() : canonicalProgram + '/' + c.served;
    EXPECT_EQ(files.FileFor(c.schemePath), expected);
  }
}

// With a lesson tree of its own (orvanta --content DIR) the movies come from
// the tree and the player from the program folder, and neither folder lends
// the other's files.
TEST_F(MovieAccessTest, SchemeServesMoviesFromALessonTreeOfTheirOwn) {
  // Both folders hold movie/head.swf and ruffle/ruffle.js, so the returned path shows which of the
  // two was chosen.
  TempProgramFolder lessons;
  lessons.write("movie/head.swf", "FWS the tree's intro");
  lessons.write("ruffle/ruffle.js", "// not the player");
  const ServedFiles files(program_.path(), lessons.path());
  EXPECT_EQ(files.FileFor("/movie/head.swf"), QDir(lessons.path()).canonicalPath() + "/movie/head.swf");
  EXPECT_EQ(files.FileFor("/ruffle/ruffle.js"), QDir(program_.path()).canonicalPath() + "/ruffle/ruffle.js");
  EXPECT_EQ(files.FileFor("/movie/1/kewen/1.swf"), "") << "the program's own movies are not the tree's";
}

TEST_F(MovieAccessTest, SchemeUrlOfAPlayableMovieLeadsBackToItsFile) {
  const QString name = QStringLiteral("movie/课文 #1%.swf");
  const MovieChoice choice = MovieCheck(program_.path()).Check(path(name));
  ASSERT_EQ(choice.kind, MovieChoice::Kind::Playable);
  // Passing through encoded text makes the test depend on the escapes: a bare '#' would start the
  // fragment and cut the path short.
  const QUrl url(MovieSchemeUrl(choice.schemePath).toString(QUrl::FullyEncoded));
  EXPECT_EQ(url.host(), kMovieHost);
  // The path is decoded once before the lookup, since FileFor expects plain file names and not
  // escapes.
  EXPECT_EQ(ServedFiles(program_.path()).FileFor(url.path(QUrl::FullyDecoded)),
            QDir(program_.path()).canonicalPath() + '/' + name);
}

}  // namespace
}  // namespace orvanta
