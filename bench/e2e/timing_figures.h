#pragma once
// What the end-to-end timings share: the median of a run's figures, and what
// starting xdotool costs, which every key or click figure includes.
#include <QElapsedTimer>
#include <algorithm>
#include <vector>

#include "tests/support/x_display.h"

namespace orvanta::e2e {

// The median, or -1 for no values.
template <typename Value>
double Median(std::vector<Value> values) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  const size_t mid = values.size() / 2;
  return values.size() % 2 ? static_cast<double>(values[mid])
                           : (static_cast<double>(values[mid - 1]) + static_cast<double>(values[mid])) / 2;
}

// Milliseconds that starting xdotool takes, the median of 5.
inline double XdotoolStartMs() {
  std::vector<qint64> times;
  for (int i = 0; i < 5; ++i) {
    QElapsedTimer timer;
    timer.start();
    Xdotool({"sleep", "0"});
    times.push_back(timer.elapsed());
  }
  return Median(times);
}

}  // namespace orvanta::e2e
