/*
 * Redraws one terminal line as the percentage changes, and on destruction wipes it only if
 * shownPercent_ says something was drawn.
 */
#include "tools/check/progress_bar.h"

#include <unistd.h>

#include <string>

namespace orvanta {
namespace {
constexpr int kBarWidth = 40;
}

ProgressBar::ProgressBar(std::FILE* out, int minimumTotal)
    : out_(out), terminal_(isatty(fileno(out)) != 0), minimumTotal_(minimumTotal) {}

ProgressBar::~ProgressBar() {
  if (shownPercent_ >= 0) {
    std::fputs("\r\033[K", out_);
    std::fflush(out_);
  }
}

void ProgressBar::Show(int done, int total) {
  if (!terminal_ || total < minimumTotal_ || total <= 0) return;
  // The long long factor keeps 100 * done from overflowing int; 1 of 3 gives 33, which fills 40 *
  // 33 / 100 = 13 cells.
  const int percent = static_cast<int>(100LL * done / total);
  if (percent == shownPercent_) return;  // redraw only when the figure changes
  shownPercent_ = percent;
  const int filled = kBarWidth * percent / 100;
  const std::string bar = std::string(filled, '#') + std::string(kBarWidth - filled, '-');
  std::fprintf(out_, "\r[%s] %3d%% %d/%d files", bar.c_str(), percent, done, total);
  std::fflush(out_);
}

}  // namespace orvanta
