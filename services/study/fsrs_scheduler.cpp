#include "services/study/fsrs_scheduler.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

// The arithmetic follows ts-fsrs 5.4's scheduler (the version package.json
// pins for the tests) step by step: the same order of operations, the same
// rounding to 8 decimals after each formula, and JavaScript's Math.round
// (halves go up) rather than std::round, so that dates come out the same to
// the millisecond.
namespace orvanta::study {
namespace {

using std::chrono::days;
using std::chrono::minutes;

constexpr double kMinStability = 0.001;
constexpr double kMaxStability = 36500;
constexpr int kMinutesPerDay = 1440;

constexpr Weights kDefaultWeights = {0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194,
                                     0.001,  1.8722, 0.1666, 0.796,  1.4835, 0.0614, 0.2629,
                                     1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};

// What each weight may be, with short-term scheduling on.
struct Range {
  double min;
  double max;
};
constexpr std::array<Range, kWeightCount> kWeightRanges = {
    {{0.001, 100},  {0.001, 100}, {0.001, 100}, {0.001, 100}, {1, 10},    {0.001, 4},    {0.001, 4},
     {0.001, 0.75}, {0, 4.5},     {0, 0.8},     {0.001, 3.5}, {0.001, 5}, {0.001, 0.25}, {0.001, 0.9},
     {0, 4},        {0, 1},       {1, 6},       {0, 2},       {0, 2},     {0.01, 0.8},   {0.1, 0.8}}};

double JsRound(double x) {
  const double floor = std::floor(x);
  return x - floor >= 0.5 ? floor + 1 : floor;
}

double Round8(double x) {
  return JsRound(x * 1e8) / 1e8;
}

double Clamp(double value, double min, double max) {
  return std::min(std::max(value, min), max);
}

int GradeValue(Grade grade) {
  return static_cast<int>(grade);
}

// The time itself within the records' times, or the nearest of them.
StudyTime Bounded(StudyTime time) {
  return std::clamp(time, kFirstStudyTime + std::chrono::milliseconds(1),
                    kEndOfStudyTimes - std::chrono::milliseconds(1));
}

// Whole days between the UTC calendar dates of two moments, both within the
// records' times.
int CalendarDaysBetween(StudyTime from, StudyTime to) {
  return static_cast<int>((std::chrono::floor<days>(to) - std::chrono::floor<days>(from)).count());
}

}  // namespace

SchedulerParameters SchedulerParameters::Defaults() {
  SchedulerParameters parameters;
  parameters.weights = kDefaultWeights;
  parameters.learningSteps = {minutes(1), minutes(10)};
  parameters.relearningSteps = {minutes(10)};
  return parameters;
}

std::optional<Weights> SchedulerParameters::ParseWeights(std::string_view text) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  Weights weights{};
  std::size_t count = 0;
  std::size_t position = 0;
  while (true) {
    const std::size_t comma = std::min(text.find(',', position), text.size());
    std::string_view field = text.substr(position, comma - position);
    while (!field.empty() && isSpace(field.front())) field.remove_prefix(1);
    while (!field.empty() && isSpace(field.back())) field.remove_suffix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || error != std::errc{} || end != field.data() + field.size() || !std::isfinite(value) ||
        count == kWeightCount || value < kWeightRanges[count].min || value > kWeightRanges[count].max) {
      return std::nullopt;
    }
    weights[count++] = value;
    if (comma == text.size()) break;
    position = comma + 1;
  }
  if (count != kWeightCount) return std::nullopt;
  return weights;
}

namespace {

// A stability and difficulty the formulas can grow from.
bool HasMemory(const CardMemory& card) {
  return card.difficulty >= 1 && card.stability >= kMinStability;
}

// The model's formulas for one set of parameters.
class Model {
 public:
  explicit Model(const SchedulerParameters& parameters) : p_(parameters), w_(parameters.weights) {
    decay_ = -w_[20];
    factor_ = Round8(std::exp(std::pow(decay_, -1) * std::log(0.9)) - 1);
    intervalModifier_ = Round8((std::pow(p_.desiredRetention, 1 / decay_) - 1) / factor_);
  }

  double Recall(int elapsedDays, double stability) const {
    return Round8(std::pow(1 + factor_ * elapsedDays / stability, decay_));
  }

  int IntervalDays(double stability) const {
    return static_cast<int>(
        std::min(std::max(1.0, JsRound(stability * intervalModifier_)), static_cast<double>(p_.maximumIntervalDays)));
  }

  // Difficulty and stability after a review with grade `g`, `elapsedDays`
  // after the last one, with `recall` the chance of recalling the card then.
  void NextMemory(CardMemory& card, int elapsedDays, int g, double recall) const {
    const double d = card.difficulty;
    const double s = card.stability;
    if (!HasMemory(card)) {
      card.difficulty = Clamp(InitialDifficulty(g), 1, 10);
      card.stability = std::max(w_[g - 1], 0.1);
      return;
    }
    if (elapsedDays == 0) {
      const double growth = std::pow(s, -w_[19]) * std::exp(w_[17] * (g - 3 + w_[18]));
      card.stability = Round8(Clamp(s * (g >= 2 ? std::max(growth, 1.0) : growth), kMinStability, kMaxStability));
    } else if (g == 1) {
      const double afterLapse =
          Round8(Clamp(w_[11] * std::pow(d, -w_[12]) * (std::pow(s + 1, w_[13]) - 1) * std::exp((1 - recall) * w_[14]),
                       kMinStability, kMaxStability));
      card.stability = Clamp(Round8(s / std::exp(w_[17] * w_[18])), kMinStability, afterLapse);
    } else {
      const double hardPenalty = g == 2 ? w_[15] : 1;
      const double easyBonus = g == 4 ? w_[16] : 1;
      card.stability = Round8(Clamp(s * (1 + std::exp(w_[8]) * (11 - d) * std::pow(s, -w_[9]) *
                                                 (std::exp((1 - recall) * w_[10]) - 1) * hardPenalty * easyBonus),
                                    kMinStability, kMaxStability));
    }
    const double change = -w_[6] * (g - 3);
    const double damped = d + Round8(change * (10 - d) / 9);
    card.difficulty = Clamp(Round8(w_[7] * InitialDifficulty(4) + (1 - w_[7]) * damped), 1, 10);
  }

  // Where grade `g` leads inside a (re)learning run: the minutes to wait and
  // the step reached; no minutes when the card leaves the run.
  struct Step {
    long minutes = 0;
    int next = 0;
  };
  Step LearningStep(CardState state, int currentStep, int g) const {
    const bool relearning = state == CardState::Relearning || state == CardState::Review;
    const std::vector<minutes>& steps = relearning ? p_.relearningSteps : p_.learningSteps;
    const int count = static_cast<int>(steps.size());
    if (count == 0 || currentStep >= count) return {};
    if (state == CardState::Review) return g == 1 ? Step{steps[std::max(0, currentStep)].count(), 0} : Step{};
    const auto first = static_cast<double>(steps[0].count());
    switch (g) {
      case 1:
        return {steps[0].count(), 0};
      case 2: {
        const double hard = count == 1 ? first * 1.5 : (first + static_cast<double>(steps[1].count())) / 2;
        return {static_cast<long>(JsRound(hard)), currentStep};
      }
      case 3: {
        const int next = currentStep + 1;
        if (next >= 0 && next < count && steps[next].count() != 0) return {steps[next].count(), next};
        return {};
      }
      default:
        return {};
    }
  }

 private:
  double InitialDifficulty(int g) const { return Round8(w_[4] - std::exp((g - 1) * w_[5]) + 1); }

  const SchedulerParameters& p_;
  const Weights& w_;
  double decay_ = 0;
  double factor_ = 0;
  double intervalModifier_ = 0;
};

}  // namespace

FsrsScheduler::FsrsScheduler(SchedulerParameters parameters) : parameters_(std::move(parameters)) {}

std::array<CardMemory, 4> FsrsScheduler::Preview(const CardMemory& card, StudyTime reviewTime) const {
  const Model model(parameters_);
  const StudyTime now = Bounded(reviewTime);
  const int elapsedDays = card.state != CardState::New && card.lastReview
                              ? std::max(0, CalendarDaysBetween(Bounded(*card.lastReview), now))
                              : 0;
  const double recall = HasMemory(card) ? model.Recall(elapsedDays, card.stability) : 0;

  CardMemory base = card;
  base.reps += 1;
  base.lastReview = now;
  std::array<CardMemory, 4> next;
  next.fill(base);
  for (int g = 1; g <= 4; ++g) model.NextMemory(next[g - 1], elapsedDays, g, recall);

  const auto scheduleDays = [&](CardMemory& outcome, int intervalDays) {
    outcome.state = CardState::Review;
    outcome.learningSteps = 0;
    outcome.scheduledDays = intervalDays;
    outcome.due = now + days(intervalDays);
  };
  // A grade inside a (re)learning run waits minutes; past the run's end the
  // card goes to review, on a step of a day or more or else on its interval.
  const auto applyLearningStep = [&](CardMemory& outcome, int g, CardState runState) {
    const Model::Step step = model.LearningStep(card.state, card.learningSteps, g);
    const long stepMinutes = std::max(0L, step.minutes);
    if (stepMinutes == 0) {
      scheduleDays(outcome, model.IntervalDays(outcome.stability));
      return;
    }
    outcome.state = stepMinutes < kMinutesPerDay ? runState : CardState::Review;
    outcome.learningSteps = std::max(0, step.next);
    outcome.scheduledDays = static_cast<int>(stepMinutes / kMinutesPerDay);
    outcome.due = now + minutes(stepMinutes);
  };

  if (card.state != CardState::Review) {
    const CardState runState = card.state == CardState::New ? CardState::Learning : card.state;
    for (int g = 1; g <= 4; ++g) applyLearningStep(next[g - 1], g, runState);
    return next;
  }
  // A card in review keeps the grades' intervals in order: Hard no later
  // than Good, and Easy after Good.
  const int goodAlone = model.IntervalDays(next[2].stability);
  const int hard = std::min(model.IntervalDays(next[1].stability), goodAlone);
  const int good = std::max(goodAlone, hard + 1);
  scheduleDays(next[1], hard);
  scheduleDays(next[2], good);
  scheduleDays(next[3], std::max(model.IntervalDays(next[3].stability), good + 1));
  applyLearningStep(next[0], 1, CardState::Relearning);
  next[0].lapses += 1;
  return next;
}

CardMemory FsrsScheduler::Review(const CardMemory& card, StudyTime now, Grade grade) const {
  return Preview(card, now)[GradeValue(grade) - 1];
}

double FsrsScheduler::Retrievability(const CardMemory& card, StudyTime now) const {
  if (card.state == CardState::New || !card.lastReview || !HasMemory(card)) return 0;
  const auto elapsed = std::chrono::floor<days>(Bounded(now) - Bounded(*card.lastReview)).count();
  return Model(parameters_).Recall(static_cast<int>(std::max<decltype(elapsed)>(elapsed, 0)), card.stability);
}

}  // namespace orvanta::study
