// Movies read ahead into memory and served from there by the movie scheme:
// real files in a temporary program folder, read on the thread pool.
#include "platform/movie/movie_read_ahead.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <memory>

#include "platform/movie/movie_scheme_handler.h"
#include "tests/support/temp_program_folder.h"

namespace orvanta {
namespace {

constexpr int kReadTimeoutMs = 10000;

class MovieReadAheadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program_.write("movie/1/kewen/1.swf", "FWS page one");
    program_.write("movie/1/kewen/2.swf", "FWS page two");
    program_.write("ruffle/ruffle.js", "// player");
  }

  QString path(const QString& relative) const { return program_.path() + '/' + relative; }

  void readAhead(MovieReadAhead& store, const QStringList& relatives) {
    QStringList paths;
    for (const QString& relative : relatives) paths << path(relative);
    QSignalSpy done(&store, &MovieReadAhead::done);
    store.ReadAhead(paths);
    ASSERT_TRUE(done.wait(kReadTimeoutMs)) << "the movies were not read within " << kReadTimeoutMs << " ms";
  }

  // What the scheme answers for `schemePath`; "(not found)" when nothing.
  QByteArray served(const MovieSchemeHandler& handler, const QString& schemePath) {
    QObject owner;
    QIODevice* device = handler.Open(schemePath, &owner);
    return device ? device->readAll() : QByteArray("(not found)");
  }

  TempProgramFolder program_;
  MovieReadAhead store_{program_.path(), program_.path()};
  MovieSchemeHandler handler_{program_.path(), program_.path(), &store_};
};

TEST_F(MovieReadAheadTest, ServesTheBytesReadAfterTheFileIsRemovedOrOverwritten) {
  readAhead(store_, {"movie/1/kewen/1.swf", "movie/1/kewen/2.swf"});
  ASSERT_TRUE(QFile::remove(program_.file("movie/1/kewen/1.swf")));
  program_.write("movie/1/kewen/2.swf", "FWS page two, made again");

  EXPECT_EQ(served(handler_, "/movie/1/kewen/1.swf"), "FWS page one");
  EXPECT_EQ(served(handler_, "/movie/1/kewen/2.swf"), "FWS page two");
  const std::optional<MovieChoice> choice = store_.Choice(path("movie/1/kewen/1.swf"));
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->kind, MovieChoice::Kind::Playable);
  EXPECT_EQ(choice->schemePath, "/movie/1/kewen/1.swf");
  EXPECT_EQ(served(handler_, "/ruffle/ruffle.js"), "// player") << "what is not held comes from the disk";

  // The next wish looks again: the removed file is let go, the changed one read anew.
  readAhead(store_, {"movie/1/kewen/1.swf", "movie/1/kewen/2.swf"});
  EXPECT_FALSE(store_.Choice(path("movie/1/kewen/1.swf")));
  EXPECT_EQ(served(handler_, "/movie/1/kewen/1.swf"), "(not found)");
  EXPECT_EQ(served(handler_, "/movie/1/kewen/2.swf"), "FWS page two, made again");
}

TEST_F(MovieReadAheadTest, DropsWhatIsNoLongerWanted) {
  readAhead(store_, {"movie/1/kewen/1.swf", "movie/1/kewen/2.swf"});
  readAhead(store_, {"movie/1/kewen/2.swf"});
  EXPECT_FALSE(store_.Choice(path("movie/1/kewen/1.swf")));
  EXPECT_TRUE(store_.Choice(path("movie/1/kewen/2.swf")));
  EXPECT_EQ(store_.BytesHeld(), QByteArray("FWS page two").size());
}

// Turning pages faster than the files are read: only the latest wish counts.
TEST_F(MovieReadAheadTest, AWishMadeWhileReadingReplacesTheOneBefore) {
  QSignalSpy done(&store_, &MovieReadAhead::done);
  store_.ReadAhead({path("movie/1/kewen/1.swf")});
  store_.ReadAhead({path("movie/1/kewen/2.swf")});
  ASSERT_TRUE(done.wait(kReadTimeoutMs)) << "the movies were not read within " << kReadTimeoutMs << " ms";
  EXPECT_EQ(done.count(), 1);
  EXPECT_FALSE(store_.Choice(path("movie/1/kewen/1.swf")));
  EXPECT_TRUE(store_.Choice(path("movie/1/kewen/2.swf")));
}

TEST_F(MovieReadAheadTest, NeverReadsOrServesWhatTheSchemeWouldNot) {
  program_.write("setting/system.ini", "[study]\nkecheng=x\n");
  program_.write("setting/movie_like.swf", "FWS outside the movie tree");
  program_.write("movie/not_a_movie.swf", "<html>");
  ASSERT_TRUE(QFile::link(program_.file("setting/movie_like.swf"), program_.file("movie/link_out.swf")));
  const QStringList outside = {"setting/system.ini", "setting/movie_like.swf", "movie/../setting/movie_like.swf",
                               "movie/link_out.swf", "movie/not_a_movie.swf",  "movie/none.swf"};
  readAhead(store_, outside);
  EXPECT_EQ(store_.BytesHeld(), 0);
  for (const QString& relative : outside) EXPECT_FALSE(store_.Choice(path(relative))) << relative.toStdString();
  EXPECT_EQ(served(handler_, "/movie/link_out.swf"), "(not found)");
  EXPECT_EQ(served(handler_, "/setting/movie_like.swf"), "(not found)");
  EXPECT_EQ(served(handler_, "/movie/../setting/movie_like.swf"), "(not found)");
}

TEST_F(MovieReadAheadTest, HoldsNoMoreThanItsBound) {
  program_.write("movie/a.swf", "FWS" + QByteArray(57, 'a'));     // 60 bytes
  program_.write("movie/b.swf", "FWS" + QByteArray(47, 'b'));     // 50
  program_.write("movie/c.swf", "FWS" + QByteArray(27, 'c'));     // 30
  program_.write("movie/big.swf", "FWS" + QByteArray(197, 'x'));  // 200: more than the bound
  MovieReadAhead store(program_.path(), program_.path(), 100);
  readAhead(store, {"movie/big.swf", "movie/a.swf", "movie/b.swf", "movie/c.swf"});
  EXPECT_FALSE(store.Choice(path("movie/big.swf")));
  EXPECT_TRUE(store.Choice(path("movie/a.swf")));
  EXPECT_FALSE(store.Choice(path("movie/b.swf"))) << "would go past the bound";
  EXPECT_TRUE(store.Choice(path("movie/c.swf"))) << "still fits";
  EXPECT_EQ(store.BytesHeld(), 90);
  // A file that grew past the bound since it was read is let go.
  program_.write("movie/a.swf", "FWS" + QByteArray(200, 'a'));
  readAhead(store, {"movie/a.swf", "movie/c.swf"});
  EXPECT_FALSE(store.Choice(path("movie/a.swf")));
  EXPECT_EQ(store.BytesHeld(), 30);
}

}  // namespace
}  // namespace orvanta
