// The review log's CSV form, and its import into the records: replayed in
// time order, all or nothing, once.
#include "services/study/review_log_csv.h"

#include <gtest/gtest.h>

#include "services/study/review_replay.h"
#include "tests/services/study/study_records.h"

namespace orvanta::study {
namespace {

const QByteArray kHeader = "card_id,review_time,review_rating,review_state,review_duration\n";

TEST(ReviewLogCsvTest, WrittenLogReadsBackAsItWas) {
  // The folder names are picked for the quoting rules: one holds a comma and quotes, one starts
  // and ends with a space. The 250 ms in the second time shows that times keep their milliseconds.
  const std::vector<ReviewLogEntry> log = {
      {"3/kewen/2", UtcTime("2022-11-29T12:30:00"), Grade::Good, CardState::New, 5000},
      {"a,\"b\"/danci/11", UtcTime("2022-11-29T12:31:00.250"), Grade::Again, CardState::Review, 0},
      {" 1 /kewen/1", UtcTime("2022-11-29T12:32:00"), Grade::Easy, CardState::Learning, 7}};
  const QByteArray csv = FormatReviewLogCsv(log);
  // A field with a comma, a quote or an outer space is quoted, and quotes inside it are doubled,
  // so a,"b" becomes "a,""b"". Times are milliseconds since 1970 in UTC: the second row is 60250
  // ms after the first.
  EXPECT_EQ(csv, kHeader +
                     "3/kewen/2,1669725000000,3,0,5000\n\"a,\"\"b\"\"/danci/11\",1669725060250,1,2,0\n"
                     "\" 1 /kewen/1\",1669725120000,4,1,7\n");
  const ReviewLogFile read = ParseReviewLogCsv(csv);
  EXPECT_EQ(read.error, "");
  EXPECT_EQ(read.entries, log);
}

TEST(ReviewLogCsvTest, ColumnsAreFoundByTheirNames) {
  // Besides the changed order, this text has a column the log doesn't use (review_id), CRLF line
  // ends and a blank last line; none of them may cause an error or an extra entry.
  const ReviewLogFile read = ParseReviewLogCsv(
      "review_state,review_id,card_id,review_duration,review_rating,review_time\r\n"
      "1,77,1/danci/4,1200,4,1669725000000\r\n\r\n");
  EXPECT_EQ(read.error, "");
  const std::vector<ReviewLogEntry> expected = {
      {"1/danci/4", UtcTime("2022-11-29T12:30:00"), Grade::Easy, CardState::Learning, 1200}};
  EXPECT_EQ(read.entries, expected);
}

TEST(ReviewLogCsvTest, TimesUpToTheEndOf2199AreTaken) {
  // Both ends of the accepted range: 1 ms after 1970 began, and the last millisecond before 2200.
  // The bad files below hold their neighbours, 0 and 7258118400000.
  const ReviewLogFile read = ParseReviewLogCsv(kHeader + "1/kewen/1,1,3,0,0\n1/kewen/1,7258118399999,3,0,0\n");
  EXPECT_EQ(read.error, "");
  ASSERT_EQ(read.entries.size(), 2u);
  EXPECT_EQ(read.entries[1].time, UtcTime("2199-12-31T23:59:59.999"));
}

struct BadFile {
  const char* name;
  QByteArray text;
  int line;
  const char* says;
};

// googletest finds this by argument-dependent lookup, so it must stay in BadFile's namespace.
// Without it a failing case would be printed as the struct's raw bytes.
void PrintTo(const BadFile& file, std::ostream* os) {
  *os << file.name;
}

class BadReviewLogTest : public testing::TestWithParam<BadFile> {};

TEST_P(BadReviewLogTest, NamesTheFirstBadLineAndKeepsNoRow) {
  const ReviewLogFile read = ParseReviewLogCsv(GetParam().text);
  EXPECT_TRUE(read.entries.empty());
  EXPECT_EQ(read.errorLine, GetParam().line);
  EXPECT_TRUE(read.error.contains(GetParam().says)) << read.error.toStdString();
}

const QByteArray kGood = "1/kewen/1,1669725000000,3,0,10\n";

// The name of each case becomes part of the test's name, so it may hold only letters, digits and
// underscores. NulInFolder passes its length, 32 bytes, because a plain literal would end at the
// NUL; change the row and the length must change with it.
INSTANTIATE_TEST_SUITE_P(
    Files, BadReviewLogTest,
    testing::Values(
        BadFile{"Empty", "", 0, "no header"},
        BadFile{"HeaderWithoutRating", "card_id,review_time,review_state,review_duration\n", 1, "review_rating"},
        BadFile{"FullTextIsNoCard", kHeader + kGood + "1/quanwen/1,1669725000000,3,0,10\n", 3, "card_id"},
        BadFile{"PageZero", kHeader + "1/kewen/0,1669725000000,3,0,10\n", 2, "card_id"},
        BadFile{"PageBeyondThePlayer", kHeader + "1/kewen/65538,1669725000000,3,0,10\n", 2, "card_id"},
        BadFile{"FolderAbove", kHeader + kGood + "../kewen/1,1669725000000,3,0,10\n", 3, "card_id \"../kewen/1\""},
        BadFile{"NulInFolder", kHeader + QByteArray("1\0/kewen/1,1669725000000,3,0,10\n", 32), 2,
                "card_id \"1\\u0000/"},
        BadFile{"NotUtf8", kHeader + kGood + "1\xff/kewen/1,1669725000000,3,0,10\n", 3, "UTF-8"},
        BadFile{"TimeInSeconds", kHeader + "1/kewen/1,1669725000.5,3,0,10\n", 2, "review_time"},
        BadFile{"TimeAt1970", kHeader + "1/kewen/1,0,3,0,10\n", 2, "review_time"},
        BadFile{"TimeIn2200", kHeader + kGood + "1/kewen/1,7258118400000,3,0,10\n", 3, "review_time"},
        BadFile{"TimeInYear20000", kHeader + "1/kewen/1,568971820800000,3,0,10\n", 2, "review_time"},
        BadFile{"LargestTime", kHeader + "1/kewen/1,9223372036854775807,3,0,10\n", 2, "review_time"},
        BadFile{"RatingZero", kHeader + kGood + kGood + "1/kewen/1,1669725000000,0,0,10\n", 4, "review_rating"},
        BadFile{"StateFour", kHeader + "1/kewen/1,1669725000000,3,4,10\n", 2, "review_state"},
        BadFile{"NegativeDuration", kHeader + "1/kewen/1,1669725000000,3,0,-1\n", 2, "review_duration"},
        BadFile{"MissingField", kHeader + "1/kewen/1,1669725000000,3,0\n", 2, "4 fields"},
        BadFile{"OpenQuote", kHeader + "\"1/kewen/1,1669725000000,3,0,10\n", 2, "quote"}),
    [](const auto& info) { return std::string(info.param.name); });

// The tests compare the stored log with log_ directly and cut it by position, so its entries must
// stay in ascending time. The cards are interleaved, with three, three and one reviews.
class ImportTest : public testing::Test {
 protected:
  void SetUp() override { records_.Open(); }
  StudyRecords records_;
  // Three cards reviewed over a month, in time order.
  const std::vector<ReviewLogEntry> log_ = {
      {"1/kewen/1", UtcTime("2026-01-01T10:00:00"), Grade::Good, CardState::New, 100},
      {"2/danci/3", UtcTime("2026-01-01T10:01:00"), Grade::Again, CardState::New, 100},
      {"1/kewen/1", UtcTime("2026-01-01T10:10:00"), Grade::Good, CardState::Learning, 100},
      {"2/danci/3", UtcTime("2026-01-01T10:11:00"), Grade::Hard, CardState::Learning, 100},
      {"1/kewen/1", UtcTime("2026-01-04T08:00:00"), Grade::Easy, CardState::Review, 100},
      {"3/kewen/1", UtcTime("2026-01-20T08:00:00"), Grade::Good, CardState::New, 100},
      {"2/danci/3", UtcTime("2026-02-01T08:00:00"), Grade::Good, CardState::Learning, 100},
  };
};

TEST_F(ImportTest, ReviewsAreReplayedInTimeOrderWhateverTheFileOrder) {
  // Reversing alone could be undone by reading backwards. After the swap the first card's reviews
  // come as second, third, first, so neither direction gives time order and only sorting does.
  std::vector<ReviewLogEntry> shuffled(log_.rbegin(), log_.rend());
  std::swap(shuffled[1], shuffled[4]);
  const auto result = records_.store().ImportReviewLog(shuffled);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->added, 7);
  EXPECT_EQ(result->cards, 3);

  // The expected memories come from replaying the ordered log without the store. With equal
  // counts, and at() throwing on an unknown id, a missing or extra card fails the test.
  const auto expected = ReplayReviews(log_, FsrsScheduler());
  const auto cards = records_.store().AllCards();
  ASSERT_EQ(cards.size(), expected.size());
  for (const StoredCard& card : cards)
    EXPECT_TRUE(SameCard(card.memory, expected.at(card.cardId))) << card.cardId.toStdString();
  // Replayed in the file's order, the first card would have ended with its
  // first grade.
  EXPECT_EQ(expected.at("1/kewen/1").reps, 3);
  EXPECT_EQ(records_.store().ReviewLog(), log_) << "the log reads back in time order";
}

TEST_F(ImportTest, ReviewsHeldAlreadyAreNotAddedAgainAndEarlierOnesGoBeforeThem) {
  // The later reviews first, then the whole log.
  ASSERT_TRUE(records_.store().ImportReviewLog({log_.begin() + 3, log_.end()}));
  // The last four entries are held by now and the first three are new. Those three precede reviews
  // already applied to the first two cards, so adding them on top of the stored memory would give
  // a wrong result; both cards have to be replayed from their start.
  const auto again = records_.store().ImportReviewLog(log_);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->added, 3);
  EXPECT_EQ(again->alreadyHeld, 4);
  EXPECT_EQ(records_.store().ReviewLog(), log_);
  const auto expected = ReplayReviews(log_, FsrsScheduler());
  for (const StoredCard& card : records_.store().AllCards())
    EXPECT_TRUE(SameCard(card.memory, expected.at(card.cardId))) << card.cardId.toStdString();

  const StudyTime later = UtcTime("2026-03-01T08:00:00");
  // Grading after the import must go on from the imported memory. This page is card 3/kewen/1,
  // whose one review was 40 days earlier; had the import filled only the log, the grade would
  // count as a new card's first.
  const auto graded = records_.store().GradePage({"3", LessonMode::LessonText, 1}, Grade::Good, later, {});
  const FsrsScheduler scheduler;
  EXPECT_TRUE(SameCard(graded, scheduler.Review(ReplayReviews(log_, scheduler).at("3/kewen/1"), later, Grade::Good)));
}

}  // namespace
}  // namespace orvanta::study
