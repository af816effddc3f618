#pragma once
// The line over the movie that tells the learner something while the lesson
// plays on, without a display: which message shows, which replaces which,
// and when it goes. Each source (listen and repeat, study, the phrase
// replay, the intonation panel) holds one message at a time, and a new one
// replaces its own. Of the messages held, a warning shows before
// information, and of one kind the newest; a message goes when its time
// runs out or its source withdraws it, and the line then shows the next one
// held, or nothing.
#include <QString>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace orvanta {

enum class NoticeKind { Information, Warning };

struct NoticeLinePorts {
  std::function<void(NoticeKind kind, const QString& text)> Show;
  std::function<void()> Hide;
  // A steady clock.
  std::function<std::chrono::milliseconds()> Now;
  // Starts a one-shot timer of `ms` (a negative value stops it); when it
  // runs out, the host calls TimerRanOut().
  std::function<void(int ms)> RunTimer;
};

class NoticeLine {
 public:
  using Source = int;
  using Lasts = std::optional<std::chrono::milliseconds>;
  // A message that stays until replaced or withdrawn.
  static constexpr Lasts kUntilReplaced = std::nullopt;
  // How long a fault stays: time to read two sentences.
  static constexpr std::chrono::milliseconds kReadingTime{8000};

  // Throws std::invalid_argument when one of the functions is missing.
  explicit NoticeLine(NoticeLinePorts ports);

  // A new source of messages.
  Source AddSource();
  // `source`'s message from now on; an empty text withdraws it.
  void Post(Source source, NoticeKind kind, const QString& text, Lasts lasts = kUntilReplaced);
  void Withdraw(Source source);
  void TimerRanOut();

 private:
  struct Message {
    Source source;
    NoticeKind kind;
    QString text;
    std::optional<std::chrono::milliseconds> endsAt;
    unsigned long long posted;  // the order of posting: newer is larger
  };

  // Drops the messages whose time is over, shows the one that comes first
  // and sets the timer for the next to go.
  void Update();

  NoticeLinePorts ports_;
  std::vector<Message> held_;
  Source sources_ = 0;
  unsigned long long posts_ = 0;
  std::optional<unsigned long long> shown_;
};

}  // namespace orvanta
