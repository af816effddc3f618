#include "platform/media/phrases.h"

#include <algorithm>
#include <cmath>

namespace orvanta {
namespace {

// The mean square of `samples`, as dB under a full-scale square wave.
double Level(std::span<const std::int16_t> samples) {
  if (samples.empty()) return -120;
  double sum = 0;
  for (const std::int16_t s : samples) sum += double(s) * s;
  return 10 * std::log10(std::max(sum / double(samples.size()), 1e-3) / (32768.0 * 32768.0));
}

struct Span {
  std::size_t start, end;  // frames, then samples
};

}  // namespace

std::vector<Phrase> FindPhrases(std::span<const std::int16_t> samples, int rate) {
  const std::size_t frame = std::max<std::size_t>(1, std::size_t(rate) / 100);
  const std::size_t frames = samples.size() / frame;
  if (frames == 0) return {};
  std::vector<double> levels(frames);
  for (std::size_t i = 0; i < frames; ++i) levels[i] = Level(samples.subspan(i * frame, frame));
  // The loud level: the 95th percentile of the frames, or, on a page that
  // is mostly quiet, 20 dB under its loudest frame.
  std::vector<double> sorted = levels;
  const auto loudAt = sorted.begin() + std::ptrdiff_t(double(frames - 1) * 0.95);
  std::nth_element(sorted.begin(), loudAt, sorted.end());
  const double loudLevel = std::max(*loudAt, *std::max_element(levels.begin(), levels.end()) - kPeakAboveLoud);
  if (loudLevel < kSilentPageLevel) return {};
  const double threshold = loudLevel - kQuietBelowLoud;

  // Runs of loud frames, each edge then to the millisecond: the first and
  // last loud millisecond within a frame of the edge's frame.
  std::vector<Span> spans;
  for (std::size_t i = 0; i < frames; ++i) {
    if (levels[i] < threshold) continue;
    if (!spans.empty() && spans.back().end == i)
      spans.back().end = i + 1;
    else
      spans.push_back({i, i + 1});
  }
  const std::size_t ms = std::max<std::size_t>(1, std::size_t(rate) / 1000);
  const auto loud = [&](std::size_t at) { return Level(samples.subspan(at, ms)) >= threshold; };
  for (Span& span : spans) {
    std::size_t start = span.start * frame;
    for (std::size_t at = span.start > 0 ? (span.start - 1) * frame : 0; at + ms <= (span.start + 1) * frame; at += ms)
      if (loud(at)) {
        start = at;
        break;
      }
    std::size_t end = span.end * frame;
    for (std::size_t at = std::min(samples.size(), (span.end + 1) * frame); at >= (span.end - 1) * frame + ms; at -= ms)
      if (loud(at - ms)) {
        end = at;
        break;
      }
    span = {start, end};
  }

  // Runs apart by less than a pause are one phrase.
  const auto minPause = std::size_t(kMinPause * rate);
  std::vector<Span> joined;
  for (const Span& span : spans) {
    if (!joined.empty() && span.start < joined.back().end + minPause)
      joined.back().end = std::max(joined.back().end, span.end);
    else
      joined.push_back(span);
  }
  spans = std::move(joined);

  // Fragments too short to repeat join the nearer neighbour.
  const auto minPhrase = std::size_t(kMinPhrase * rate);
  for (std::size_t i = 0; i < spans.size() && spans.size() > 1;) {
    if (spans[i].end - spans[i].start >= minPhrase) {
      ++i;
      continue;
    }
    const bool toPrevious =
        i > 0 && (i + 1 == spans.size() || spans[i].start - spans[i - 1].end <= spans[i + 1].start - spans[i].end);
    const std::size_t keep = toPrevious ? i - 1 : i;
    spans[keep] = {spans[keep].start, spans[keep + 1].end};
    spans.erase(spans.begin() + std::ptrdiff_t(keep + 1));
    i = keep;
  }

  std::vector<Phrase> phrases;
  for (const Span& span : spans) phrases.push_back({double(span.start) / rate, double(span.end) / rate});
  return phrases;
}

}  // namespace orvanta
