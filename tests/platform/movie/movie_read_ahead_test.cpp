// Movies read ahead into memory and served from there by the movie scheme:
// real files in a temporary program folder, read on the thread pool.
#include "platform/movie/movie_read_ahead.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QBuffer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <cstdio>
#include <functional>
#include <memory>

#include "platform/movie/file_stamp.h"
#include "platform/movie/movie_scheme_handler.h"
#include "tests/support/temp_program_folder.h"

namespace orvanta {
namespace {

constexpr int kReadTimeoutMs = 10000;
constexpr int kSettleTimeoutMs = 60000;
// Short, so that the tests wait little for the files they have just written
// to settle; longer than a clock tick, so that a change after a read always
// shows in the file's stamp.
constexpr std::chrono::milliseconds kSettle{100};

// Sets the write time of `file` to `writtenNs`, as a copy that keeps times does.
void setWriteTime(const QString& file, std::int64_t writtenNs) {
  const timespec times[2] = {{0, UTIME_OMIT}, {writtenNs / 1'000'000'000, writtenNs % 1'000'000'000}};
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
}

class MovieReadAheadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program_.write("movie/1/kewen/1.swf", "FWS page one");
    program_.write("movie/1/kewen/2.swf", "FWS page two");
    program_.write("ruffle/ruffle.js", "// player");
  }

  QString path(const QString& relative) const { return program_.path() + '/' + relative; }

  QStringList paths(const QStringList& relatives) const {
    QStringList paths;
    for (const QString& relative : relatives) paths << path(relative);
    return paths;
  }

  // Waits until the files at `paths` last changed more than kSettle ago, so
  // that a store with that bound holds them.
  void waitUntilSettled(const QStringList& paths) {
    const auto settled = [&] {
      for (const QString& file : paths) {
        const std::optional<FileStamp> stamp = StampOf(file);
        if (stamp && !SettledBefore(*stamp, std::chrono::system_clock::now(), kSettle)) return false;
      }
      return true;
    };
    ASSERT_TRUE(QTest::qWaitFor(settled, kSettleTimeoutMs)) << "the files did not settle";
  }

  // Reads the movies ahead once their files have settled.
  void readAhead(MovieReadAhead& store, const QStringList& relatives) {
    const QStringList paths = this->paths(relatives);
    waitUntilSettled(paths);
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

  bool servedFromMemory(const MovieSchemeHandler& handler, const QString& schemePath) {
    QObject owner;
    return qobject_cast<QBuffer*>(handler.Open(schemePath, &owner)) != nullptr;
  }

  TempProgramFolder program_;
  MovieReadAhead store_{program_.path(), program_.path(), MovieReadAhead::kMaxBytes, kSettle};
  MovieSchemeHandler handler_{program_.path(), program_.path(), &store_};
};

// A file changed between its read ahead and the page turn to it, in a way
// that `change` makes; the movie view then gets `served` for it.
struct ChangeCase {
  const char* name;
  std::function<void(const TempProgramFolder&)> change;
  QByteArray served;
  bool fromMemory;
};

void PrintTo(const ChangeCase& c, std::ostream* os) {
  *os << c.name;
}

const QString kPageOne = "movie/1/kewen/1.swf";

class MovieReadAheadChangeTest : public MovieReadAheadTest, public ::testing::WithParamInterface<ChangeCase> {};

// What the scheme serves is the file as it is at the request, whatever
// happened to it since it was read ahead.
TEST_P(MovieReadAheadChangeTest, ServesTheFileAsItIsWhenAsked) {
  const ChangeCase& c = GetParam();
  readAhead(store_, {kPageOne, "movie/1/kewen/2.swf"});
  ASSERT_TRUE(servedFromMemory(handler_, "/movie/1/kewen/1.swf")) << "the movie was not read ahead";
  c.change(program_);

  EXPECT_EQ(served(handler_, "/movie/1/kewen/1.swf"), c.served);
  EXPECT_EQ(servedFromMemory(handler_, "/movie/1/kewen/1.swf"), c.fromMemory);
  // The movie view uses the choice made at the read only while the file is as read.
  EXPECT_EQ(store_.Choice(path(kPageOne)).has_value(), c.fromMemory);
  EXPECT_EQ(served(handler_, "/movie/1/kewen/2.swf"), "FWS page two");
  EXPECT_TRUE(servedFromMemory(handler_, "/movie/1/kewen/2.swf")) << "an untouched neighbour stays in memory";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, MovieReadAheadChangeTest,
    ::testing::Values(ChangeCase{"Untouched", [](const TempProgramFolder&) {}, "FWS page one", true},
                      ChangeCase{"RewrittenToTheSameSize",
                                 [](const TempProgramFolder& program) { program.write(kPageOne, "FWS page One"); },
                                 "FWS page One", false},
                      ChangeCase{"RewrittenWithItsOldWriteTime",
                                 [](const TempProgramFolder& program) {
                                   const std::int64_t written = StampOf(program.file(kPageOne))->writtenNs;
                                   program.write(kPageOne, "FWS page One");
                                   setWriteTime(program.file(kPageOne), written);
                                 },
                                 "FWS page One", false},
                      ChangeCase{"ReplacedByARename",
                                 [](const TempProgramFolder& program) {
                                   const std::int64_t written = StampOf(program.file(kPageOne))->writtenNs;
                                   program.write(kPageOne + ".new", "FWS page One");
                                   setWriteTime(program.file(kPageOne + ".new"), written);
                                   ASSERT_EQ(std::rename(QFile::encodeName(program.file(kPageOne + ".new")).constData(),
                                                         QFile::encodeName(program.file(kPageOne)).constData()),
                                             0);
                                 },
                                 "FWS page One", false},
                      ChangeCase{
                          "Removed",
                          [](const TempProgramFolder& program) { ASSERT_TRUE(QFile::remove(program.file(kPageOne))); },
                          "(not found)", false}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST_F(MovieReadAheadTest, ANewWishReadsChangedFilesAgainAndLetsRemovedOnesGo) {
  readAhead(store_, {kPageOne, "movie/1/kewen/2.swf"});
  const std::optional<MovieChoice> choice = store_.Choice(path(kPageOne));
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->kind, MovieChoice::Kind::Playable);
  EXPECT_EQ(choice->schemePath, "/movie/1/kewen/1.swf");
  EXPECT_EQ(served(handler_, "/ruffle/ruffle.js"), "// player") << "what is not held comes from the disk";

  ASSERT_TRUE(QFile::remove(program_.file(kPageOne)));
  program_.write("movie/1/kewen/2.swf", "FWS page two, made again");
  readAhead(store_, {kPageOne, "movie/1/kewen/2.swf"});
  EXPECT_FALSE(store_.Choice(path(kPageOne)));
  EXPECT_TRUE(store_.Choice(path("movie/1/kewen/2.swf")));
  EXPECT_EQ(store_.BytesHeld(), QByteArray("FWS page two, made again").size());
  EXPECT_EQ(served(handler_, "/movie/1/kewen/2.swf"), "FWS page two, made again");
  EXPECT_TRUE(servedFromMemory(handler_, "/movie/1/kewen/2.swf"));
}

// A change in the same clock tick as the one before could leave a file's
// stamp as it was; a file changed so shortly before its read is left on the
// disk.
TEST_F(MovieReadAheadTest, LeavesAFileJustChangedOnTheDisk) {
  MovieReadAhead store(program_.path(), program_.path(), MovieReadAhead::kMaxBytes, std::chrono::hours(1));
  const MovieSchemeHandler handler(program_.path(), program_.path(), &store);
  readAhead(store, {kPageOne});
  EXPECT_EQ(store.BytesHeld(), 0);
  EXPECT_FALSE(store.Choice(path(kPageOne)));
  EXPECT_EQ(served(handler, "/movie/1/kewen/1.swf"), "FWS page one");
  EXPECT_FALSE(servedFromMemory(handler, "/movie/1/kewen/1.swf"));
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
  waitUntilSettled(paths({"movie/1/kewen/1.swf", "movie/1/kewen/2.swf"}));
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
  MovieReadAhead store(program_.path(), program_.path(), 100, kSettle);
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
