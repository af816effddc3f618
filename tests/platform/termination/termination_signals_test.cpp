// Termination signals reach the event loop instead of killing the process.
#include "platform/termination/termination_signals.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <csignal>

namespace orvanta {
namespace {

using Handler = void (*)(int);

// With a null new action, sigaction only reports the current one, so looking at a handler leaves
// it in place.
Handler HandlerOf(int signal) {
  struct sigaction current {};
  sigaction(signal, nullptr, &current);
  return current.sa_handler;
}

// Runs the event loop until `done` holds; false after a generous limit.
bool ProcessEventsUntil(const std::function<bool()>& done) {
  const QDeadlineTimer deadline(60000);
  while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
  // Asked once more after the loop, so a condition met during the last pass counts even when the
  // deadline has run out.
  return done();
}

class TerminationSignalsTest : public ::testing::TestWithParam<int> {};

TEST_P(TerminationSignalsTest, TheSignalReachesTheEventLoopOnceAndASecondOneKillsAsUsual) {
  const int signal = GetParam();
  int calls = 0;
  {
    TerminationSignals termination([&] { ++calls; });
    ASSERT_EQ(std::raise(signal), 0);  // the process lives on
    // raise() returns after the handler has run, so a count still at zero shows that the callback
    // waits for the event loop.
    EXPECT_EQ(calls, 0) << "called from the signal handler";
    ASSERT_TRUE(ProcessEventsUntil([&] { return calls > 0; })) << "the event loop was not told";
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(termination.Received(), signal);
    // Checked while the object still lives: the default action is back after the first signal, not
    // just after destruction.
    EXPECT_EQ(HandlerOf(signal), SIG_DFL) << "a second signal would not end the program";
  }
  EXPECT_EQ(HandlerOf(signal), SIG_DFL);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignalsTest, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

TEST(TerminationSignals, ASignalIgnoredAtTheStartStaysIgnored) {
  // The former handler is put back at the end, so this test leaves SIGHUP as it found it.
  const Handler before = std::signal(SIGHUP, SIG_IGN);
  {
    TerminationSignals termination([] {});
    EXPECT_EQ(HandlerOf(SIGHUP), SIG_IGN) << "nohup would not hold";
    // The choice is made for each signal: SIGHUP stays ignored while SIGTERM still gets a handler.
    EXPECT_NE(HandlerOf(SIGTERM), SIG_DFL);
  }
  EXPECT_EQ(HandlerOf(SIGHUP), SIG_IGN);
  EXPECT_EQ(HandlerOf(SIGTERM), SIG_DFL);
  std::signal(SIGHUP, before);
}

}  // namespace
}  // namespace orvanta
