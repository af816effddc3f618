#include "services/pitch/pitch_tracker.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace orvanta::pitch {
namespace {

using std::numbers::pi;

constexpr double kPeriodsPerWindow = 3;
// How far the autocorrelation is kept, as a share of the window: the lags
// the sinc interpolation reads.
constexpr double kInterpolationDepth = 0.5;
// Sinc half-widths, in lags: for a candidate's strength, and for its peak.
constexpr int kStrengthDepth = 30;
constexpr int kPeakDepth = 70;
// Golden-section steps for a peak's lag: the two lags around it narrowed to
// about 1e-5 of a lag, far finer than a cent.
constexpr int kPeakSearchSteps = 25;

// An in-place radix-2 FFT of a fixed size on real and imaginary parts kept
// apart (std::complex's product checks for infinities, and its pairs cost
// more to move); `inverse` leaves out the 1/N.
class Fft {
  static double Square(double x) { return x * x; }

 public:
  explicit Fft(std::size_t size) : size_(size), cos_(size / 2), sin_(size / 2) {
    for (std::size_t k = 0; k < size / 2; ++k) {
      cos_[k] = std::cos(2 * pi * double(k) / double(size));
      sin_[k] = -std::sin(2 * pi * double(k) / double(size));
    }
  }

  void Run(std::vector<double>& re, std::vector<double>& im, bool inverse) const {
    for (std::size_t i = 1, j = 0; i < size_; ++i) {
      std::size_t bit = size_ >> 1;
      for (; j & bit; bit >>= 1) j ^= bit;
      j |= bit;
      if (i < j) std::swap(re[i], re[j]), std::swap(im[i], im[j]);
    }
    const double sign = inverse ? -1 : 1;
    for (std::size_t half = 1; half < size_; half <<= 1) {
      const std::size_t stride = size_ / (2 * half);
      for (std::size_t start = 0; start < size_; start += 2 * half)
        for (std::size_t k = 0; k < half; ++k) {
          const double wr = cos_[k * stride], wi = sign * sin_[k * stride];
          const std::size_t a = start + k, b = a + half;
          const double oddRe = re[b] * wr - im[b] * wi, oddIm = re[b] * wi + im[b] * wr;
          re[b] = re[a] - oddRe, im[b] = im[a] - oddIm;
          re[a] += oddRe, im[a] += oddIm;
        }
    }
  }

  // The autocorrelations of two real frames at once, each zero-padded
  // against wrap-around, in place, through their power spectra: one frame
  // goes in as the real part and one as the imaginary, and the symmetry of
  // a real signal's spectrum parts them.
  void AutocorrelatePair(std::vector<double>& a, std::vector<double>& b) const {
    Run(a, b, false);
    for (std::size_t k = 0; k <= size_ / 2; ++k) {
      const std::size_t m = (size_ - k) & (size_ - 1);
      const double powerA = 0.25 * (Square(a[k] + a[m]) + Square(b[k] - b[m]));
      const double powerB = 0.25 * (Square(a[k] - a[m]) + Square(b[k] + b[m]));
      a[k] = a[m] = powerA;
      b[k] = b[m] = powerB;
    }
    Run(a, b, true);
  }

 private:
  std::size_t size_;
  std::vector<double> cos_, sin_;
};

// The normalised autocorrelation of a frame at lags 0 to `last`, read at
// any lag between -last and last (it is even) with Praat's windowed sinc.
class Correlation {
 public:
  explicit Correlation(int last) : last_(last), r_(std::size_t(last) + 1) {}

  double& operator[](int lag) { return r_[std::size_t(lag)]; }
  double At(int lag) const { return r_[std::size_t(std::abs(lag))]; }

  // Sinc interpolation over `depth` lags on each side, narrowed near the
  // ends, each side tapered by a raised cosine as wide as it is.
  double Interpolate(double lag, int depth) const {
    if (lag >= last_) return At(last_);
    if (lag <= -last_) return At(-last_);
    const int left = int(std::floor(lag));
    if (lag == left) return At(left);
    depth = std::min({depth, left + last_ + 1, last_ - left});
    return Side(lag - left, left, -1, depth) + Side(left + 1 - lag, left + 1, 1, depth);
  }

  // The highest point between the lags around `lag`, by golden section
  // search; its lag goes to `peak`.
  double Maximise(int lag, double& peak) const {
    constexpr double kGolden = 0.6180339887498949;
    double low = lag - 1, high = lag + 1;
    double a = high - kGolden * (high - low), b = low + kGolden * (high - low);
    double fa = Interpolate(a, kPeakDepth), fb = Interpolate(b, kPeakDepth);
    for (int step = 0; step < kPeakSearchSteps; ++step) {
      if (fa < fb) {
        low = a, a = b, fa = fb;
        b = low + kGolden * (high - low), fb = Interpolate(b, kPeakDepth);
      } else {
        high = b, b = a, fb = fa;
        a = high - kGolden * (high - low), fa = Interpolate(a, kPeakDepth);
      }
    }
    peak = fa < fb ? b : a;
    return std::max(fa, fb);
  }

 private:
  // One side of the interpolation: lags `first`, `first + direction`, ...,
  // `distance` away from the point and more. The cosines go by rotation.
  double Side(double distance, int first, int direction, int depth) const {
    const double width = distance + depth;
    double a = pi * distance, halfSin = 0.5 * std::sin(a), sum = 0;
    const double step = pi / width;
    double c = std::cos(a / width), s = std::sin(a / width);
    const double cStep = std::cos(step), sStep = std::sin(step);
    for (int k = 0; k < depth; ++k, a += pi, halfSin = -halfSin) {
      sum += At(first + direction * k) * halfSin / a * (1 + c);
      const double next = c * cStep - s * sStep;
      s = s * cStep + c * sStep;
      c = next;
    }
    return sum;
  }

  int last_;
  std::vector<double> r_;
};

struct Candidate {
  double frequency = 0;  // 0: unvoiced
  double strength = 0;
};

struct Frame {
  double intensity = 0;  // the local peak against the sound's, up to 1
  std::vector<Candidate> candidates{Candidate{}};
};

class Tracker {
 public:
  Tracker(std::span<const double> x, int rate, const PitchSettings& settings)
      : x_(x), rate_(rate), s_(settings), ceiling_(std::min(settings.ceiling, 0.5 * rate)) {}

  PitchContour Run();

 private:
  bool Prepare();
  double Windowed(double time, std::vector<double>& frame) const;
  Frame Candidates(const std::vector<double>& autocorrelation, double intensity) const;
  void AddCandidate(Frame& frame, std::vector<int>& lags, int lag, const Correlation& r) const;
  std::vector<std::size_t> BestPath(const std::vector<Frame>& frames) const;
  bool Voiced(double frequency) const { return frequency > 0 && frequency < ceiling_; }

  std::span<const double> x_;
  int rate_;
  PitchSettings s_;
  double ceiling_;
  int windowSize_ = 0, halfWindow_ = 0, period_ = 0, halfPeriod_ = 0, maxLag_ = 0, lastLag_ = 0;
  double globalPeak_ = 0;
  std::vector<double> window_, windowR_;
  std::vector<double> re_, im_;
  std::unique_ptr<Fft> fft_;
};

bool Tracker::Prepare() {
  if (rate_ <= 0 || rate_ > kHighestRate || !(s_.floor > 0) || !(ceiling_ > s_.floor) || !(s_.timeStep > 0) ||
      s_.maxCandidates < 2)
    return false;
  const double windowSamples = kPeriodsPerWindow / s_.floor * rate_;
  if (windowSamples > double(x_.size())) return false;
  halfWindow_ = int(windowSamples) / 2 - 1;
  if (halfWindow_ < 2) return false;
  windowSize_ = 2 * halfWindow_;
  period_ = int(rate_ / s_.floor);
  halfPeriod_ = period_ / 2 + 1;
  maxLag_ = std::min(int(windowSize_ / kPeriodsPerWindow) + 2, windowSize_ - 1);
  lastLag_ = int(windowSize_ * kInterpolationDepth);
  std::size_t fftSize = 1;
  while (double(fftSize) < windowSize_ * (1 + kInterpolationDepth)) fftSize *= 2;
  fft_ = std::make_unique<Fft>(fftSize);
  re_.resize(fftSize);
  im_.resize(fftSize);
  window_.resize(std::size_t(windowSize_));
  for (int j = 0; j < windowSize_; ++j)
    window_[std::size_t(j)] = 0.5 - 0.5 * std::cos((j + 1) * 2 * pi / (windowSize_ + 1));
  // The window's own autocorrelation, to divide the frames' by.
  std::fill(re_.begin(), re_.end(), 0.0);
  std::fill(im_.begin(), im_.end(), 0.0);
  std::copy(window_.begin(), window_.end(), re_.begin());
  fft_->AutocorrelatePair(re_, im_);
  windowR_.resize(std::size_t(lastLag_) + 1);
  for (int i = 0; i <= lastLag_; ++i) windowR_[std::size_t(i)] = re_[std::size_t(i)] / re_[0];

  double mean = 0;
  for (const double v : x_) mean += v;
  mean /= double(x_.size());
  for (const double v : x_) globalPeak_ = std::max(globalPeak_, std::abs(v - mean));
  return true;
}

// The frame at `time`, its local mean taken off and windowed, into the
// start of `frame` (the rest zero); its local peak against the sound's.
double Tracker::Windowed(double time, std::vector<double>& frame) const {
  const auto sample = [&](long i) { return i >= 0 && std::size_t(i) < x_.size() ? x_[std::size_t(i)] : 0.0; };
  const long left = long(std::floor(time * rate_ - 0.5)), right = left + 1;
  // The local mean, over one longest period on each side.
  double mean = 0;
  for (long i = right - period_; i <= left + period_; ++i) mean += sample(i);
  mean /= 2.0 * period_;
  std::fill(frame.begin(), frame.end(), 0.0);
  for (int j = 0; j < windowSize_; ++j)
    frame[std::size_t(j)] = (sample(right - halfWindow_ + j) - mean) * window_[std::size_t(j)];
  double localPeak = 0;
  for (int j = std::max(0, halfWindow_ - halfPeriod_); j < std::min(windowSize_, halfWindow_ + halfPeriod_); ++j)
    localPeak = std::max(localPeak, std::abs(frame[std::size_t(j)]));
  return localPeak > globalPeak_ ? 1.0 : localPeak / globalPeak_;
}

Frame Tracker::Candidates(const std::vector<double>& autocorrelation, double intensity) const {
  Frame frame;
  frame.intensity = intensity;
  const double energy = autocorrelation[0];
  if (!(energy > 0)) return frame;
  Correlation r(lastLag_);
  r[0] = 1;
  for (int i = 1; i <= lastLag_; ++i) r[i] = autocorrelation[std::size_t(i)] / (energy * windowR_[std::size_t(i)]);

  std::vector<int> lags{0};
  for (int i = 2; i < maxLag_ && i < lastLag_; ++i)
    if (r.At(i) > 0.5 * s_.voicingThreshold && r.At(i) > r.At(i - 1) && r.At(i) >= r.At(i + 1))
      AddCandidate(frame, lags, i, r);
  // The peaks found on whole lags, sharpened between them.
  for (std::size_t c = 1; c < frame.candidates.size(); ++c) {
    double peak = 0;
    double strength = r.Maximise(lags[c], peak);
    if (strength > 1) strength = 1 / strength;
    frame.candidates[c] = {rate_ / peak, strength};
  }
  return frame;
}

// A peak takes a free place, or that of the weakest candidate when it is
// stronger; higher frequencies win a little (the octave cost), since a
// periodic sound has equal peaks at every multiple of its period.
void Tracker::AddCandidate(Frame& frame, std::vector<int>& lags, int lag, const Correlation& r) const {
  const double dr = 0.5 * (r.At(lag + 1) - r.At(lag - 1)), d2r = 2 * r.At(lag) - r.At(lag - 1) - r.At(lag + 1);
  const double frequency = rate_ / (lag + dr / d2r);
  double strength = r.Interpolate(rate_ / frequency, kStrengthDepth);
  // Short windows can give values above 1: they are mirrored around it.
  if (strength > 1) strength = 1 / strength;
  const auto weighted = [&](const Candidate& c) {
    return c.strength - s_.octaveCost * std::log2(s_.floor / c.frequency);
  };
  const Candidate found{frequency, strength};
  std::size_t place = frame.candidates.size();
  if (place >= std::size_t(s_.maxCandidates)) {
    place = 0;
    double weakest = 2;
    for (std::size_t c = 1; c < frame.candidates.size(); ++c)
      if (weighted(frame.candidates[c]) < weakest) weakest = weighted(frame.candidates[c]), place = c;
    if (weighted(found) <= weakest) return;
    frame.candidates[place] = found;
    lags[place] = lag;
    return;
  }
  frame.candidates.push_back(found);
  lags.push_back(lag);
}

// Viterbi over the candidates of every frame: each pays for weakness, for
// an octave's jump and for a change between voiced and unvoiced.
std::vector<std::size_t> Tracker::BestPath(const std::vector<Frame>& frames) const {
  const double stepCorrection = 0.01 / s_.timeStep;
  const double jumpCost = s_.octaveJumpCost * stepCorrection, voicingCost = s_.voicedUnvoicedCost * stepCorrection;
  std::vector<std::vector<double>> delta(frames.size());
  std::vector<std::vector<std::size_t>> from(frames.size());
  for (std::size_t f = 0; f < frames.size(); ++f) {
    const double silence = 2 - frames[f].intensity / (s_.silenceThreshold / (1 + s_.voicingThreshold));
    const double unvoiced = s_.voicingThreshold + std::max(0.0, s_.silenceThreshold > 0 ? silence : 0.0);
    for (const Candidate& c : frames[f].candidates)
      delta[f].push_back(Voiced(c.frequency) ? c.strength - s_.octaveCost * std::log2(ceiling_ / c.frequency)
                                             : unvoiced);
    from[f].assign(delta[f].size(), 0);
  }
  for (std::size_t f = 1; f < frames.size(); ++f)
    for (std::size_t c2 = 0; c2 < delta[f].size(); ++c2) {
      const double f2 = frames[f].candidates[c2].frequency;
      double best = -1e30;
      for (std::size_t c1 = 0; c1 < delta[f - 1].size(); ++c1) {
        const double f1 = frames[f - 1].candidates[c1].frequency;
        double cost = 0;
        if (Voiced(f1) != Voiced(f2)) cost = voicingCost;
        if (Voiced(f1) && Voiced(f2)) cost = jumpCost * std::abs(std::log2(f1 / f2));
        if (delta[f - 1][c1] - cost > best) best = delta[f - 1][c1] - cost, from[f][c2] = c1;
      }
      delta[f][c2] += best;
    }
  std::vector<std::size_t> path(frames.size());
  if (frames.empty()) return path;
  path.back() = std::size_t(std::max_element(delta.back().begin(), delta.back().end()) - delta.back().begin());
  for (std::size_t f = frames.size() - 1; f > 0; --f) path[f - 1] = from[f][path[f]];
  return path;
}

PitchContour Tracker::Run() {
  if (!Prepare()) return {};
  const double duration = double(x_.size()) / rate_, windowSeconds = kPeriodsPerWindow / s_.floor;
  const auto count = std::size_t(std::floor((duration - windowSeconds) / s_.timeStep)) + 1;
  const double first = 0.5 * duration - 0.5 * double(count) * s_.timeStep + 0.5 * s_.timeStep;
  PitchContour contour(count);
  for (std::size_t f = 0; f < count; ++f) contour[f].time = first + double(f) * s_.timeStep;
  if (globalPeak_ == 0) return contour;
  std::vector<Frame> frames;
  frames.reserve(count);
  for (std::size_t f = 0; f < count; f += 2) {
    const double intensity = Windowed(contour[f].time, re_);
    const double nextIntensity = f + 1 < count ? Windowed(contour[f + 1].time, im_) : 0;
    if (f + 1 == count) std::fill(im_.begin(), im_.end(), 0.0);
    fft_->AutocorrelatePair(re_, im_);
    frames.push_back(Candidates(re_, intensity));
    if (f + 1 < count) frames.push_back(Candidates(im_, nextIntensity));
  }
  const std::vector<std::size_t> path = BestPath(frames);
  for (std::size_t f = 0; f < count; ++f) {
    const double frequency = frames[f].candidates[path[f]].frequency;
    contour[f].f0 = Voiced(frequency) ? frequency : 0;
  }
  return contour;
}

template <typename Sample>
PitchContour Track(std::span<const Sample> samples, int sampleRate, const PitchSettings& settings, double scale) {
  std::vector<double> x(samples.size());
  std::transform(samples.begin(), samples.end(), x.begin(),
                 [scale](Sample v) { return std::isfinite(double(v)) ? double(v) * scale : 0.0; });
  return Tracker(x, sampleRate, settings).Run();
}

}  // namespace

PitchContour TrackPitch(std::span<const float> samples, int sampleRate, const PitchSettings& settings) {
  return Track(samples, sampleRate, settings, 1.0);
}

PitchContour TrackPitch(std::span<const std::int16_t> samples, int sampleRate, const PitchSettings& settings) {
  return Track(samples, sampleRate, settings, 1.0 / 32768);
}

}  // namespace orvanta::pitch
