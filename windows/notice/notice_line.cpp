/*
 * Picks which held message is on show, without a display. Post, Withdraw and TimerRanOut all end
 * in Update, which drops expired messages, picks the first by ShowsBefore, calls Show or Hide on a
 * change, and sets the one timer for the earliest end.
 */
#include "windows/notice/notice_line.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace orvanta {
namespace {

// Whether `a` shows before `b`: a warning before information, then the newer.
template <typename Message>
bool ShowsBefore(const Message& a, const Message& b) {
  if (a.kind != b.kind) return a.kind == NoticeKind::Warning;
  return a.posted > b.posted;
}

}  // namespace

NoticeLine::NoticeLine(NoticeLinePorts ports) : ports_(std::move(ports)) {
  if (!ports_.Show || !ports_.Hide || !ports_.Now || !ports_.RunTimer)
    throw std::invalid_argument("NoticeLine: every port must be given");
}

NoticeLine::Source NoticeLine::AddSource() {
  return sources_++;
}

void NoticeLine::Post(Source source, NoticeKind kind, const QString& text, Lasts lasts) {
  // Erasing first keeps one message per source at most; an empty text stops there, which is what
  // Withdraw relies on.
  std::erase_if(held_, [source](const Message& m) { return m.source == source; });
  if (!text.isEmpty()) {
    const Lasts endsAt = lasts ? Lasts(ports_.Now() + *lasts) : kUntilReplaced;
    held_.push_back({source, kind, text, endsAt, ++posts_});
  }
  Update();
}

void NoticeLine::Withdraw(Source source) {
  Post(source, NoticeKind::Information, {});
}

void NoticeLine::TimerRanOut() {
  Update();
}

void NoticeLine::Update() {
  const std::chrono::milliseconds now = ports_.Now();
  // A message ending exactly now goes too, so the wait computed below is above zero.
  std::erase_if(held_, [now](const Message& m) { return m.endsAt && *m.endsAt <= now; });

  const auto first = std::min_element(held_.begin(), held_.end(), ShowsBefore<Message>);
  if (first == held_.end()) {
    if (shown_) ports_.Hide();
    shown_.reset();
  } else if (shown_ != first->posted) {
    shown_ = first->posted;
    ports_.Show(first->kind, first->text);
  }

  // Hidden messages run out too, so that one does not come back late.
  std::optional<std::chrono::milliseconds> next;
  for (const Message& m : held_)
    if (m.endsAt && (!next || *m.endsAt < *next)) next = m.endsAt;
  // With ends at 5000 and 8000 and now at 3000, the timer gets 2000.
  ports_.RunTimer(next ? static_cast<int>((*next - now).count()) : -1);
}

}  // namespace orvanta
