// The scheduler against the reference scheduler (ts-fsrs, through node) on
// thousands of random review histories, the published review sequence, and
// the weights a learner writes into the settings.
#include "services/study/fsrs_scheduler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>

namespace orvanta::study {
namespace {

using namespace std::chrono_literals;

StudyTime AtMs(long long ms) {
  return StudyTime{std::chrono::milliseconds(ms)};
}

CardMemory NewCard(StudyTime created) {
  CardMemory card;
  card.due = created;
  return card;
}

bool WithinRelative(double actual, double expected, double tolerance) {
  return std::abs(actual - expected) <= tolerance * std::max(std::abs(expected), 1e-12);
}

// The output of `node fsrs_reference.mjs SEED HISTORIES`.
std::string RunReference(int seed, int histories) {
  const char* script = std::getenv("ORVANTA_FSRS_REFERENCE");
  if (script == nullptr) return {};
  const std::string command =
      "node '" + std::string(script) + "' " + std::to_string(seed) + " " + std::to_string(histories);
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string output;
  char buffer[1 << 16];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  return pclose(pipe) == 0 ? output : std::string{};
}

struct Expected {
  long long dueMs = 0;
  double stability = 0;
  double difficulty = 0;
  int scheduledDays = 0;
  int learningSteps = 0;
  int state = 0;
  int reps = 0;
  int lapses = 0;
};

std::istream& operator>>(std::istream& in, Expected& e) {
  return in >> e.dueMs >> e.stability >> e.difficulty >> e.scheduledDays >> e.learningSteps >> e.state >> e.reps >>
         e.lapses;
}

// What differs between the card and the expected one, or nothing.
std::string Differences(const CardMemory& card, const Expected& e) {
  std::ostringstream out;
  const long long dueMs = card.due.time_since_epoch().count();
  if (dueMs != e.dueMs) out << " due " << dueMs << " != " << e.dueMs;
  if (!WithinRelative(card.stability, e.stability, 1e-4))
    out << " stability " << card.stability << " != " << e.stability;
  if (!WithinRelative(card.difficulty, e.difficulty, 1e-4)) {
    out << " difficulty " << card.difficulty << " != " << e.difficulty;
  }
  if (card.scheduledDays != e.scheduledDays)
    out << " scheduled days " << card.scheduledDays << " != " << e.scheduledDays;
  if (card.learningSteps != e.learningSteps)
    out << " learning steps " << card.learningSteps << " != " << e.learningSteps;
  if (static_cast<int>(card.state) != e.state) out << " state " << static_cast<int>(card.state) << " != " << e.state;
  if (card.reps != e.reps) out << " reps " << card.reps << " != " << e.reps;
  if (card.lapses != e.lapses) out << " lapses " << card.lapses << " != " << e.lapses;
  return out.str();
}

// Each history starts from a new card, with the default weights or, one in
// four, with weights of its own, and goes on with this scheduler's own
// cards, so a difference anywhere shows at the step where it arises; each
// history reports its first difference only.
TEST(FsrsSchedulerTest, AgreesWithTheReferenceSchedulerOnRandomHistories) {
  const std::string reference = RunReference(20261216, 3000);
  ASSERT_FALSE(reference.empty()) << "node could not run the reference scheduler (ORVANTA_FSRS_REFERENCE, "
                                     "ts-fsrs from scripts/setup.sh)";
  const FsrsScheduler defaultScheduler;
  std::optional<FsrsScheduler> ownScheduler;
  std::istringstream lines(reference);
  std::string line;
  CardMemory card;
  int histories = 0;
  std::array<int, 4> reviewsInState{};
  int failedHistories = 0;
  bool failed = false;
  std::string history;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    char kind = 0;
    long long nowMs = 0;
    fields >> kind >> nowMs;
    if (kind == 'H') {
      std::string weightsText;
      ownScheduler.reset();
      if (fields >> weightsText) {
        SchedulerParameters parameters = SchedulerParameters::Defaults();
        const std::optional<Weights> weights = SchedulerParameters::ParseWeights(weightsText);
        ASSERT_TRUE(weights) << weightsText;
        parameters.weights = *weights;
        ownScheduler.emplace(parameters);
      }
      card = NewCard(AtMs(nowMs));
      history = line;
      failed = false;
      ++histories;
      continue;
    }
    int grade = 0;
    double recall = 0;
    std::array<Expected, 4> expected;
    fields >> grade >> recall >> expected[0] >> expected[1] >> expected[2] >> expected[3];
    ASSERT_TRUE(fields && kind == 'R' && grade >= 1 && grade <= 4) << "unreadable line: " << line;
    history.append("\n").append(line, 0, line.find(' ', line.find(' ', 2) + 1));
    const StudyTime now = AtMs(nowMs);
    // A long history runs past the times the records hold (2200), where the
    // scheduler counts every review as of the last of them.
    if (failed || !IsStudyTime(now)) continue;
    ++reviewsInState[static_cast<int>(card.state)];
    const FsrsScheduler& scheduler = ownScheduler ? *ownScheduler : defaultScheduler;
    std::string differences;
    if (!WithinRelative(scheduler.Retrievability(card, now), recall, 1e-4)) {
      differences += " retrievability " + std::to_string(scheduler.Retrievability(card, now)) +
                     " != " + std::to_string(recall) + ";";
    }
    const std::array<CardMemory, 4> preview = scheduler.Preview(card, now);
    for (int g = 1; g <= 4; ++g) {
      const std::string d = Differences(preview[g - 1], expected[g - 1]);
      if (!d.empty()) differences += " after grade " + std::to_string(g) + ":" + d + ";";
    }
    const CardMemory reviewed = scheduler.Review(card, now, static_cast<Grade>(grade));
    const std::string d = Differences(reviewed, expected[grade - 1]);
    if (!d.empty()) differences += " reviewed with grade " + std::to_string(grade) + ":" + d + ";";
    if (!differences.empty()) {
      failed = true;
      if (++failedHistories <= 5)
        ADD_FAILURE() << "history (start, then review times and grades):\n" << history << "\ndiffers:" << differences;
    }
    card = reviewed;
  }
  EXPECT_EQ(failedHistories, 0) << "of " << histories << " histories";
  // The histories review cards in every state, many times each.
  for (int reviews : reviewsInState) EXPECT_GE(reviews, 1000);
}

// Good six times, Again twice, Good five times, each review on its due time.
TEST(FsrsSchedulerTest, PublishedSequenceGivesThePublishedIntervals) {
  const FsrsScheduler scheduler;
  const StudyTime start = std::chrono::sys_days{std::chrono::November / 29 / 2022} + 12h + 30min;
  CardMemory card = NewCard(start);
  StudyTime now = start;
  std::vector<int> intervals;
  for (Grade grade : {Grade::Good, Grade::Good, Grade::Good, Grade::Good, Grade::Good, Grade::Good, Grade::Again,
                      Grade::Again, Grade::Good, Grade::Good, Grade::Good, Grade::Good, Grade::Good}) {
    card = scheduler.Review(card, now, grade);
    intervals.push_back(card.scheduledDays);
    now = card.due;
  }
  EXPECT_EQ(intervals, (std::vector<int>{0, 2, 11, 46, 163, 498, 0, 0, 2, 4, 7, 12, 21}));
  EXPECT_EQ(card.reps, 13);
  EXPECT_EQ(card.lapses, 1);
}

// A review dated before the card's last one (a clock set back) counts as on
// the same day, and a card whose stored memory is out of the model's range
// starts afresh, as a new card does.
TEST(FsrsSchedulerTest, ImpossibleTimesAndMemoriesGetTheDocumentedReading) {
  const FsrsScheduler scheduler;
  const StudyTime start = std::chrono::sys_days{std::chrono::March / 3 / 2025} + 9h;
  CardMemory card = scheduler.Review(NewCard(start), start, Grade::Easy);
  ASSERT_EQ(card.state, CardState::Review);
  const CardMemory sameDay = scheduler.Review(card, start + 1h, Grade::Good);
  const CardMemory earlier = scheduler.Review(card, start - std::chrono::days(40), Grade::Good);
  EXPECT_EQ(earlier.stability, sameDay.stability);
  EXPECT_EQ(earlier.difficulty, sameDay.difficulty);
  EXPECT_EQ(earlier.scheduledDays, sameDay.scheduledDays);

  const CardMemory fresh = scheduler.Review(NewCard(start), start, Grade::Good);
  for (auto [stability, difficulty] : {std::pair{std::nan(""), 5.0}, std::pair{3.0, 0.5}, std::pair{0.0, 5.0},
                                       std::pair{-2.0, -2.0}, std::pair{3.0, std::nan("")}}) {
    CardMemory damaged = card;
    damaged.stability = stability;
    damaged.difficulty = difficulty;
    const CardMemory reviewed = scheduler.Review(damaged, start + std::chrono::days(5), Grade::Good);
    EXPECT_EQ(reviewed.stability, fresh.stability) << stability << " " << difficulty;
    EXPECT_EQ(reviewed.difficulty, fresh.difficulty) << stability << " " << difficulty;
    EXPECT_GE(reviewed.scheduledDays, 1);
    EXPECT_EQ(scheduler.Retrievability(damaged, start + std::chrono::days(5)), 0);
  }
}

// A time beyond the records' (2^63 - 1 ms, a hostile file's) counts as the
// last of them: the card is due after it, never in the distant past.
TEST(FsrsSchedulerTest, TimesOutsideTheRecordsCountAsTheNearestOfThem) {
  const FsrsScheduler scheduler;
  const StudyTime last = kEndOfStudyTimes - 1ms;
  const StudyTime start = std::chrono::sys_days{std::chrono::March / 3 / 2025} + 9h;
  const CardMemory card = scheduler.Review(NewCard(start), start, Grade::Easy);
  for (const StudyTime wild : {StudyTime::max(), AtMs(std::numeric_limits<long long>::max() - 1000), last}) {
    for (const Grade grade : {Grade::Again, Grade::Good, Grade::Easy}) {
      const CardMemory reviewed = scheduler.Review(card, wild, grade);
      EXPECT_EQ(reviewed.lastReview, last);
      EXPECT_GT(reviewed.due, last) << static_cast<int>(grade);
      EXPECT_EQ(reviewed.due, scheduler.Review(card, last, grade).due);
    }
  }
  // A stored last review beyond either end is read as that end.
  CardMemory farApart = card;
  farApart.lastReview = StudyTime::min();
  const CardMemory reviewed = scheduler.Review(farApart, StudyTime::max(), Grade::Good);
  EXPECT_GT(reviewed.due, last);
  EXPECT_GE(scheduler.Retrievability(farApart, StudyTime::max()), 0);
  const CardMemory early = scheduler.Review(NewCard(start), StudyTime::min(), Grade::Good);
  EXPECT_GT(early.due, kFirstStudyTime);
}

constexpr const char* kDefaultWeightsText =
    "0.212, 1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001, 1.8722, 0.1666, 0.796, 1.4835, 0.0614, 0.2629, "
    "1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542";

TEST(SchedulerParametersTest, ParseWeightsTakesTheTwentyOneWeightsAsTheOptimizerWritesThem) {
  EXPECT_EQ(SchedulerParameters::ParseWeights(kDefaultWeightsText), SchedulerParameters::Defaults().weights);

  const struct {
    const char* text;
    double w0;
    double w20;
  } good[] = {
      {"0.4,0.6,2.4,5.8,4.93,0.94,0.86,0.01,1.49,0.14,0.94,2.18,0.05,0.34,1.26,0.29,2.61,0.2,0.1,0.1,0.2", 0.4, 0.2},
      {" 1e-3 ,\t100, 1,1 , 1, 0.001, 4, 0.75, 0, 0, 3.5, 5, 0.25, 0.9, 0, 1, 6, 2, 0, 0.8, 0.8\n", 0.001, 0.8},
      {"100,1,1,1,10,4,0.001,0.001,4.5,0.8,0.001,0.001,0.001,0.001,4,0,1,0,2,0.01,0.1", 100, 0.1},
  };
  for (const auto& c : good) {
    const std::optional<Weights> weights = SchedulerParameters::ParseWeights(c.text);
    ASSERT_TRUE(weights) << c.text;
    EXPECT_EQ((*weights)[0], c.w0) << c.text;
    EXPECT_EQ((*weights)[20], c.w20) << c.text;
  }
}

TEST(SchedulerParametersTest, ParseWeightsRefusesAnythingButTwentyOneNumbersInRange) {
  const std::string defaults = kDefaultWeightsText;
  const std::string withoutLast = defaults.substr(0, defaults.rfind(','));
  const std::string bad[] = {
      "",
      " ",
      withoutLast,                                      // 20 weights
      defaults + ", 0.1",                               // 22
      defaults + ",",                                   // an empty last field
      "," + defaults,                                   // an empty first field
      withoutLast + ", nan",                            // not a number
      withoutLast + ", inf",                            // not finite
      withoutLast + ", 1e400",                          // beyond a double
      withoutLast + ", 0.1542x",                        // trailing text
      withoutLast + ", 0x0.2",                          // hexadecimal
      withoutLast + ", +0.2",                           // a sign the settings never hold
      withoutLast + ", 0.9",                            // decay above 0.8
      withoutLast + ", 0.05",                           // decay below 0.1
      "0, " + defaults.substr(defaults.find(',') + 1),  // w0 below 0.001
      "[" + defaults + "]",                             // a list literal
      "0.212; 1.2931; 2.3065; 8.2956; 6.4133; 0.8334; 3.0194; 0.001; 1.8722; 0.1666; 0.796; 1.4835; "
      "0.0614; 0.2629; 1.6483; 0.6014; 1.8729; 0.5425; 0.0912; 0.0658; 0.1542",  // semicolons
      "0.212 1.2931 2.3065 8.2956 6.4133 0.8334 3.0194 0.001 1.8722 0.1666 0.796 1.4835 0.0614 0.2629 1.6483 "
      "0.6014 1.8729 0.5425 0.0912 0.0658 0.1542",  // spaces alone
  };
  for (const std::string& text : bad) EXPECT_EQ(SchedulerParameters::ParseWeights(text), std::nullopt) << text;
  // Difficulty's start (w4) must stay within 1 to 10.
  std::string w4 = defaults;
  w4.replace(w4.find("6.4133"), 6, "10.5");
  EXPECT_EQ(SchedulerParameters::ParseWeights(w4), std::nullopt);
}

}  // namespace
}  // namespace orvanta::study
