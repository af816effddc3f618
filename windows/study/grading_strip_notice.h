#pragma once
// The grading strip on screen: its line, and study's own notes, on the
// window's notice line over the movie, as one source.
#include "windows/notice/notice_line.h"
#include "windows/study/grading_strip.h"

namespace orvanta {

class GradingStripNotice final : public GradingStripView {
 public:
  explicit GradingStripNotice(NoticeLine& line) : line_(line), source_(line.AddSource()) {}

  // A fault study's records or settings have; the lessons play on. It
  // stays until the strip next changes.
  void Warn(const QString& text) { line_.Post(source_, NoticeKind::Warning, text); }

  // GradingStripView
  void ShowStrip(const QString& text) override { line_.Post(source_, NoticeKind::Information, text); }
  void HideStrip() override { line_.Withdraw(source_); }

 private:
  NoticeLine& line_;
  NoticeLine::Source source_;
};

}  // namespace orvanta
