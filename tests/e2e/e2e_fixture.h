#pragma once
// Shared steps of the end-to-end tests: start the program on a course, click
// a command, and check what the window shows afterwards.
#include <gtest/gtest.h>

#include <QString>
#include <QThread>
#include <optional>

#include "tests/support/program_under_test.h"
#include "tests/support/test_content.h"

namespace orvanta::e2e {

// What the window should show after a click: the movie playing and whether
// each paging button is shown.
struct Expected {
  const char* click;
  const char* playing;
  bool preShown;
  bool nextShown;
};

inline std::ostream& operator<<(std::ostream& out, const Expected& step) {
  return out << step.click << " -> " << step.playing << ", prebtn " << (step.preShown ? "shown" : "hidden")
             << ", nextbtn " << (step.nextShown ? "shown" : "hidden");
}

class E2eTest : public ::testing::Test {
 protected:
  // Writes `settings` (none: no settings file), starts the program and waits
  // for the intro movie.
  ::testing::AssertionResult StartWith(const std::optional<QString>& settings) {
    if (!program.ok()) return ::testing::AssertionFailure() << program.Error().toStdString();
    if (settings) program.WriteSettings(*settings);
    if (!program.Start()) return ::testing::AssertionFailure() << program.Error().toStdString();
    if (!program.WaitForMovie("head.swf", kFirstFrameTimeoutMs))
      return ::testing::AssertionFailure() << "the intro movie did not play; the movie area shows \""
                                           << program.MovieShowing().toStdString() << "\"\n"
                                           << program.Error().toStdString();
    return ::testing::AssertionSuccess();
  }

  // The window's state right now, for messages.
  std::string Showing() const {
    return "movie \"" + program.MovieShowing().toStdString() + "\", prebtn " + NameOf(program.LookOf("prebtn")) +
           ", nextbtn " + NameOf(program.LookOf("nextbtn"));
  }

  bool Matches(const Expected& step) const {
    return program.MovieShowing() == step.playing && (program.LookOf("prebtn") != Look::Background) == step.preShown &&
           (program.LookOf("nextbtn") != Look::Background) == step.nextShown;
  }

  // Clicks the step's command and waits until the window shows the step's
  // state; then checks that it stays so a while, since a command that wrongly
  // changes the page would show it only after the new movie has loaded.
  ::testing::AssertionResult ClickAndExpect(const Expected& step) {
    if (!program.Click(step.click)) return ::testing::AssertionFailure() << "xdotool could not click " << step.click;
    return Expect(step);
  }

  // The same for a key pressed in the main window; `step.click` names the key.
  ::testing::AssertionResult KeyAndExpect(const Expected& step) {
    if (!program.PressKeys(program.Window(), {step.click}))
      return ::testing::AssertionFailure() << "xdotool could not press " << step.click;
    return Expect(step);
  }

  // Waits until the window shows the step's state and checks it stays so.
  ::testing::AssertionResult Expect(const Expected& step) {
    if (!WaitUntil([&] { return Matches(step); }, kMovieTimeoutMs))
      return ::testing::AssertionFailure() << "after " << step << " the window shows " << Showing();
    QThread::msleep(kSteadyMs);
    if (!Matches(step))
      return ::testing::AssertionFailure() << "after " << step << " the window changed to " << Showing();
    return ::testing::AssertionSuccess();
  }

  static constexpr int kSteadyMs = 1500;
  ProgramUnderTest program;
};

}  // namespace orvanta::e2e
