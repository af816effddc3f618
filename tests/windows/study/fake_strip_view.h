#pragma once
// The grading strip's view as a test reads it: the text shown, or none.
#include <QString>
#include <optional>

#include "windows/study/grading_strip.h"

namespace orvanta {

struct FakeStripView : GradingStripView {
  std::optional<QString> shown;
  void ShowStrip(const QString& text) override { shown = text; }
  void HideStrip() override { shown.reset(); }
};

}  // namespace orvanta
