/*
 * Tells which look a button's screen area shows by comparing its pixels with the pictures the
 * layout names. The constructor loads the layout, the window background and the two skins of each
 * skinned button once. LookOf then scores a grabbed area against all three pictures and takes the
 * lowest score, provided it is close enough.
 */
#include "tests/support/window_looks.h"

#include <QDir>
#include <cstdlib>
#include <limits>

#include "platform/paths/program_path.h"

namespace orvanta::e2e {
namespace {

// Mean difference per colour channel above which an area matches none of
// the looks (a focus rectangle or a caption changes only a few pixels).
constexpr double kMaxMeanDifference = 24.0;

// Mean absolute difference per channel, from 0 to 255: if only red differs, by 30 in every pixel,
// the result is 10. Pictures of unequal size, or null ones, get the largest double and so can
// never count as a match.
double MeanDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.isNull()) return std::numeric_limits<double>::max();
  qint64 sum = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
  }
  return static_cast<double>(sum) / (3.0 * a.width() * a.height());
}

QImage LoadRgb(const QString& path) {
  return QImage(path).convertToFormat(QImage::Format_RGB32);
}

}  // namespace

const char* NameOf(Look look) {
  switch (look) {
    case Look::Background:
      return "background";
    case Look::Up:
      return "up skin";
    case Look::Over:
      return "over skin";
    case Look::Other:
      return "something else";
  }
  return "";
}

WindowLooks::WindowLooks(const QString& programFolder)
    : layout_(LoadWindowLayout(NativePath(programFolder, "\\assets\\main.layout"), nullptr)) {
  background_ = LoadRgb(layout_.Control("mainmag").picture);
  const QString assets = NativePath(programFolder, "\\assets");
  for (const ControlLayout& control : layout_.controls) {
    // Other controls get no entry in skins_, and LookOf answers Other for them.
    if (control.kind != "ButtonEx" || !control.bag) continue;
    const auto skin = [&](const char* property) {
      return LoadRgb(NativePath(assets, '\\' + QString::fromStdString(control.bag->Find(property).value_or(""))));
    };
    skins_[control.name] = {skin("SkinUp"), skin("SkinOver")};
  }
}

QRect WindowLooks::ControlRect(std::string_view name) const {
  return layout_.Control(name).geometry;
}

Look WindowLooks::LookOf(std::string_view button, const QImage& shown) const {
  const auto found = skins_.find(button);
  if (found == skins_.end()) return Look::Other;
  const Skins& skins = found->second;
  // The background is cropped at the button's place in the window, so its picture has to start at
  // the window's top left corner.
  const std::pair<Look, double> candidates[] = {
      {Look::Background, MeanDifference(shown, background_.copy(ControlRect(button)))},
      {Look::Up, MeanDifference(shown, skins.up)},
      {Look::Over, MeanDifference(shown, skins.over)},
  };
  // Only a strictly smaller difference replaces the best, so on a tie the earlier entry wins:
  // background, then up, then over.
  auto best = candidates[0];
  for (const auto& candidate : candidates)
    if (candidate.second < best.second) best = candidate;
  return best.second <= kMaxMeanDifference ? best.first : Look::Other;
}

}  // namespace orvanta::e2e
