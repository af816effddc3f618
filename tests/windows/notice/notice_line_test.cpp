// The notice line without a display: which message shows, which replaces
// which, and when each goes, on a clock and timer of the test's own.
#include "windows/notice/notice_line.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <optional>
#include <vector>

namespace orvanta {
namespace {

using std::chrono::milliseconds;

// A step of a case: at `atMs`, `source` posts `text` of `kind` lasting
// `lastsMs` (none: until replaced), or withdraws (`withdraw`), or nothing
// happens but the time; then the line shows `shows` ("W text" for a warning,
// "I text" for information, "" for nothing).
struct Step {
  // Counted from the start of the case, not from the step before, and never falling within a case,
  // as the clock only moves forward.
  int atMs;
  // An index from 0 to 2 into the sources the test adds before the first step.
  int source;
  enum { Post, Withdraw, Wait } what;
  // Read only when posting, like `text` and `lastsMs`; the other steps fill these with
  // placeholders.
  NoticeKind kind;
  const char* text;
  std::optional<int> lastsMs;
  const char* shows;
};

constexpr auto I = NoticeKind::Information;
constexpr auto W = NoticeKind::Warning;
// Empty by default, which the test turns into NoticeLine::kUntilReplaced.
constexpr std::optional<int> kUntil;

struct Case {
  const char* name;
  std::vector<Step> steps;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name for a failed
// parameter instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

class Host {
 public:
  Host()
      : line({
            .Show =
                [this](NoticeKind kind, const QString& text) {
                  // The kind is put in front of the text so that one string comparison checks
                  // both.
                  shown = (kind == W ? "W " : "I ") + text;
                  ++shows;
                },
            .Hide = [this] { shown.clear(); },
            .Now = [this] { return now; },
            .RunTimer = [this](int ms) { timerAt = ms < 0 ? std::nullopt : std::optional(now + milliseconds(ms)); },
        }) {}

  // The clock moves to `at`, the timer running out on its way as often as it is due.
  void AdvanceTo(milliseconds at) {
    // A timer due exactly at `at` still runs, so a message lasting 8000 ms from 0 is there at 7999
    // and gone at 8000.
    while (timerAt && *timerAt <= at) {
      // The clock stands at the due time, not at `at`, while the line reacts, as it would with a
      // real timer.
      now = *timerAt;
      // Cleared before the call, because the line may set the next timer from inside TimerRanOut;
      // clearing afterwards would lose it.
      timerAt.reset();
      line.TimerRanOut();
    }
    now = at;
  }

  milliseconds now{1000};
  // Empty while no timer runs; a negative time passed to RunTimer stops it.
  std::optional<milliseconds> timerAt;
  QString shown;
  // Counts calls to Show, which `shown` cannot reveal when the same text is drawn twice.
  int shows = 0;
  // Declared last, after the members its ports use.
  NoticeLine line;
};

// Times add up from each post: a warning posted at 10 for 8000 ms ends at 8010, and one posted
// again at 5000 ends at 13000, not 8000. A message's time also runs while another covers it, so
// one posted for 1000 ms is gone when the cover is withdrawn at 5000.
const std::vector<Case> kCases = {
    {"a newer message replaces an older one of another source",
     {{0, 0, Step::Post, I, "第 3 句 · 0.75× · 跟读循环", kUntil, "I 第 3 句 · 0.75× · 跟读循环"},
      {100, 1, Step::Post, I, "今天的复习已完成", kUntil, "I 今天的复习已完成"},
      {200, 1, Step::Withdraw, I, "", kUntil, "I 第 3 句 · 0.75× · 跟读循环"}}},
    {"a source's new message replaces its own, and withdrawing leaves none of it",
     {{0, 0, Step::Post, I, "第 1 句", kUntil, "I 第 1 句"},
      {10, 0, Step::Post, I, "第 2 句", kUntil, "I 第 2 句"},
      {20, 0, Step::Withdraw, I, "", kUntil, ""}}},
    {"an empty text withdraws",
     {{0, 0, Step::Post, I, "第 1 句", kUntil, "I 第 1 句"}, {10, 0, Step::Post, I, "", kUntil, ""}}},
    {"a warning stays over newer information, which shows once the warning's time is over",
     {{0, 0, Step::Post, W, "录音无法保存（数据文件夹不能写入）。", 8000, "W 录音无法保存（数据文件夹不能写入）。"},
      {100, 1, Step::Post, I, "第 1 句", kUntil, "W 录音无法保存（数据文件夹不能写入）。"},
      {7999, 0, Step::Wait, I, "", kUntil, "W 录音无法保存（数据文件夹不能写入）。"},
      {8000, 0, Step::Wait, I, "", kUntil, "I 第 1 句"}}},
    {"a newer warning replaces an older one",
     {{0, 0, Step::Post, W, "学习记录无法使用，课程照常播放", kUntil, "W 学习记录无法使用，课程照常播放"},
      {10, 1, Step::Post, W, "声音服务中断，录音已停止。课程照常播放。", 8000,
       "W 声音服务中断，录音已停止。课程照常播放。"},
      {8010, 1, Step::Wait, I, "", kUntil, "W 学习记录无法使用，课程照常播放"}}},
    {"a timed message goes at its time and the line is empty",
     {{0, 0, Step::Post, I, "这一页的声音无法重播", 3000, "I 这一页的声音无法重播"},
      {2999, 0, Step::Wait, I, "", kUntil, "I 这一页的声音无法重播"},
      {3000, 0, Step::Wait, I, "", kUntil, ""}}},
    {"a message hidden under another runs out there and does not come back",
     {{0, 0, Step::Post, I, "第 1 句", 1000, "I 第 1 句"},
      {10, 1, Step::Post, W, "没有录到声音", kUntil, "W 没有录到声音"},
      {5000, 1, Step::Withdraw, I, "", kUntil, ""}}},
    {"withdrawing a message that is not shown leaves the shown one",
     {{0, 0, Step::Post, I, "第 1 句", kUntil, "I 第 1 句"},
      {10, 1, Step::Post, I, "今天没有需要复习的页", kUntil, "I 今天没有需要复习的页"},
      {20, 0, Step::Withdraw, I, "", kUntil, "I 今天没有需要复习的页"},
      {30, 2, Step::Withdraw, I, "", kUntil, "I 今天没有需要复习的页"}}},
    {"a message posted again restarts its time",
     {{0, 0, Step::Post, W, "没有录到声音", 8000, "W 没有录到声音"},
      {5000, 0, Step::Post, W, "没有录到声音", 8000, "W 没有录到声音"},
      {12000, 0, Step::Wait, I, "", kUntil, "W 没有录到声音"},
      {13000, 0, Step::Wait, I, "", kUntil, ""}}},
};

class NoticeLineTest : public ::testing::TestWithParam<Case> {};

TEST_P(NoticeLineTest, ShowsWhatItShould) {
  Host host;
  const milliseconds start = host.now;
  std::vector<NoticeLine::Source> sources;
  for (int i = 0; i < 3; ++i) sources.push_back(host.line.AddSource());
  for (const Step& step : GetParam().steps) {
    // Time passes before the step acts, so messages due by this moment are gone before the new
    // post or withdrawal.
    host.AdvanceTo(start + milliseconds(step.atMs));
    const NoticeLine::Source source = sources.at(static_cast<std::size_t>(step.source));
    if (step.what == Step::Post)
      host.line.Post(source, step.kind, QString::fromUtf8(step.text),
                     step.lastsMs ? NoticeLine::Lasts(milliseconds(*step.lastsMs)) : NoticeLine::kUntilReplaced);
    else if (step.what == Step::Withdraw)
      host.line.Withdraw(source);
    // Checked after each step, and a failure does not stop the case, so the output lists each
    // moment that went wrong.
    EXPECT_EQ(host.shown, QString::fromUtf8(step.shows)) << "at " << step.atMs << " ms";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, NoticeLineTest, ::testing::ValuesIn(kCases), [](const auto& info) {
  QString name = QString::fromUtf8(info.param.name);
  // Test names may hold only letters, digits and underscores, so "a source's new" becomes
  // "a_source_s_new". Two cases must not become equal this way.
  name.replace(QRegularExpression("[^A-Za-z0-9]+"), "_");
  return name.toStdString();
});

TEST(NoticeLineBareTest, AMessageShownStaysShownWithoutBeingDrawnAgain) {
  Host host;
  const NoticeLine::Source study = host.line.AddSource();
  const NoticeLine::Source phrases = host.line.AddSource();
  host.line.Post(study, W, QStringLiteral("学习记录无法使用，课程照常播放"));
  host.line.Post(phrases, I, QStringLiteral("第 1 句"));
  host.line.Withdraw(phrases);
  // Only the warning was drawn: neither the information posted beneath it nor its withdrawal may
  // call Show again.
  EXPECT_EQ(host.shows, 1);
}

TEST(NoticeLineBareTest, EveryPortMustBeGiven) {
  // Only Show is empty and the other three ports are given, so the exception has to come from that
  // one.
  EXPECT_THROW(NoticeLine({.Show = {}, .Hide = [] {}, .Now = [] { return milliseconds(0); }, .RunTimer = [](int) {}}),
               std::invalid_argument);
}

}  // namespace
}  // namespace orvanta
