/*
 * Converts in two stages: a running average fills pending_, then interpolation reads it in steps
 * of step_. Equal rates skip both. Window, sum and position carry over between calls, so a sound's
 * blocks must come in order.
 */
#include "platform/media/resampler.h"

#include <cmath>

namespace orvanta {

Resampler::Resampler(double from, double to)
    : step_(from / to), width_(step_ > 1 ? static_cast<int>(std::lround(step_)) : 1), window_(width_, 0) {}

void Resampler::Push(std::span<const std::int16_t> in, std::vector<std::int16_t>& out) {
  if (step_ == 1) {
    out.insert(out.end(), in.begin(), in.end());
    return;
  }
  for (const std::int16_t sample : in) {
    sum_ += sample - window_[windowAt_];
    window_[windowAt_] = sample;
    windowAt_ = (windowAt_ + 1) % window_.size();
    pending_.push_back(static_cast<std::int16_t>(sum_ / width_));
  }
  // Interpolation also needs the sample after at_, so the last one waits for the next block.
  while (at_ + 1 < static_cast<double>(pending_.size())) {
    const auto i = static_cast<std::size_t>(at_);
    const double fraction = at_ - static_cast<double>(i);
    out.push_back(static_cast<std::int16_t>(std::lround(pending_[i] + fraction * (pending_[i + 1] - pending_[i]))));
    at_ += step_;
  }
  const auto passed = std::min(pending_.size(), static_cast<std::size_t>(at_));
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(passed));
  at_ -= static_cast<double>(passed);
}

}  // namespace orvanta
