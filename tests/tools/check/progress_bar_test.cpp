// The progress bar draws on a terminal only.
#include "tools/check/progress_bar.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <string>

namespace orvanta {
namespace {

// What the terminal's other end received so far.
std::string Drain(int master) {
  std::string seen;
  char buffer[512];
  pollfd ready{master, POLLIN, 0};
  // Ends once nothing has arrived for 200 ms, so expecting silence costs that whole wait.
  while (poll(&ready, 1, 200) > 0) {
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    seen.append(buffer, static_cast<std::size_t>(n));
  }
  return seen;
}

TEST(ProgressBarTest, DrawsInPlaceOnATerminalAndClearsItsLine) {
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  // The stream takes over the slave descriptor: fclose closes it, and only the master needs its
  // own close.
  std::FILE* terminal = fdopen(slave, "w");
  {
    ProgressBar bar(terminal, 100);
    bar.Show(100, 400);
    bar.Show(101, 400);  // the same percentage: not drawn again
    // 100 of 400 is 25%, which fills 10 of the 40 cells; 101 of 400 still rounds down to 25%.
    EXPECT_EQ(Drain(master), "\r[##########------------------------------]  25% 100/400 files");
  }
  // Leaving the block destroys the bar, which returns to the line's start and erases it.
  EXPECT_EQ(Drain(master), "\r\033[K");
  std::fclose(terminal);
  close(master);
}

TEST(ProgressBarTest, StaysSilentOffATerminalAndForSmallTrees) {
  std::FILE* file = std::tmpfile();
  {
    // 400 files exceed the minimum of 100, so only the missing terminal keeps the bar silent.
    ProgressBar bar(file, 100);
    bar.Show(10, 400);
  }
  EXPECT_EQ(std::ftell(file), 0);
  std::fclose(file);

  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  std::FILE* terminal = fdopen(slave, "w");
  {
    ProgressBar bar(terminal, 100);
    // Here the terminal is real, and the total of 22, below 100, is what silences the bar.
    bar.Show(10, 22);
  }
  EXPECT_EQ(Drain(master), "");
  std::fclose(terminal);
  close(master);
}

}  // namespace
}  // namespace orvanta
