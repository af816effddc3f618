#pragma once
// A one-line progress bar on a terminal, redrawn in place.
#include <cstdio>

namespace orvanta {

class ProgressBar {
 public:
  // Draws on `out` only when it is a terminal and the work has at least
  // `minimumTotal` steps: small trees are checked before a bar would be seen.
  ProgressBar(std::FILE* out, int minimumTotal);
  ~ProgressBar();  // clears the bar's line

  void Show(int done, int total);

 private:
  std::FILE* out_;
  bool terminal_;
  int minimumTotal_;
  int shownPercent_ = -1;
};

}  // namespace orvanta
