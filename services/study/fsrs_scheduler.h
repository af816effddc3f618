#pragma once
// Spaced review of lesson pages: the FSRS-6 memory model with the defaults of
// the reference implementation (21 weights, desired retention 0.9, maximum
// interval 36500 days, learning steps 1 and 10 minutes, relearning 10
// minutes), without fuzz, so a learner sees stable dates. Plain logic: the
// caller stores cards and passes the time.
#include <array>
#include <chrono>
#include <optional>
#include <string_view>
#include <vector>

namespace orvanta::study {

using StudyTime = std::chrono::sys_time<std::chrono::milliseconds>;

// The present moment, as the records and the scheduler count time.
inline StudyTime StudyNow() {
  return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

// The times the records hold: after the start of 1970 and before the start
// of 2200 UTC. A time outside them (a clock gone wild, a damaged or hostile
// file) is refused where it enters, and the scheduler counts one as the
// nearest of them, so that no date it computes can overflow.
inline constexpr StudyTime kFirstStudyTime{};
inline constexpr StudyTime kEndOfStudyTimes{std::chrono::sys_days(std::chrono::year(2200) / 1 / 1)};
inline constexpr bool IsStudyTime(StudyTime time) {
  return time > kFirstStudyTime && time < kEndOfStudyTimes;
}

// Numbered as the review-log format numbers them.
enum class Grade { Again = 1, Hard = 2, Good = 3, Easy = 4 };
enum class CardState { New = 0, Learning = 1, Review = 2, Relearning = 3 };

inline constexpr std::size_t kWeightCount = 21;
using Weights = std::array<double, kWeightCount>;

// What the scheduler knows of one page.
struct CardMemory {
  StudyTime due{};
  double stability = 0;
  double difficulty = 0;
  int scheduledDays = 0;
  int learningSteps = 0;  // steps of the current (re)learning run already taken
  int reps = 0;
  int lapses = 0;
  CardState state = CardState::New;
  std::optional<StudyTime> lastReview;
};

struct SchedulerParameters {
  Weights weights{};
  double desiredRetention = 0.9;
  int maximumIntervalDays = 36500;
  // Whole minutes, as the reference scheduler counts them.
  std::vector<std::chrono::minutes> learningSteps;
  std::vector<std::chrono::minutes> relearningSteps;

  static SchedulerParameters Defaults();
  // Weights as written in the settings ("0.212, 1.2931, ..."): exactly 21
  // finite numbers within the ranges the model allows, or nothing.
  static std::optional<Weights> ParseWeights(std::string_view text);
};

class FsrsScheduler {
 public:
  explicit FsrsScheduler(SchedulerParameters parameters = SchedulerParameters::Defaults());

  // The card after a review at `now` with `grade`. The days elapsed since the
  // last review are counted between UTC calendar dates, as the reference
  // scheduler counts them: a review at 23:59 and one at 00:01 are a day
  // apart. A `now` before the card's last review (a clock set back) counts
  // as the same day, and a `now` or last review outside the records' times
  // as the nearest of them. A card whose stored stability or difficulty lies outside
  // the model's range (below 0.001, below 1, not a number) starts its memory
  // afresh, as a new card's.
  CardMemory Review(const CardMemory& card, StudyTime now, Grade grade) const;
  // The card after each of the four grades, Again first.
  std::array<CardMemory, 4> Preview(const CardMemory& card, StudyTime now) const;
  // The chance of recalling the card at `now`, from the whole days (24 hours
  // each) since its last review; 0 for a new card.
  double Retrievability(const CardMemory& card, StudyTime now) const;

 private:
  SchedulerParameters parameters_;
};

}  // namespace orvanta::study
