#include "tests/support/private_display.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

namespace orvanta {

// Xvfb on the first free display number, which it reports through a pipe
// once it accepts connections.
PrivateDisplay::PrivateDisplay() {
  int fds[2];
  if (pipe(fds) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);  // no stray server if the test dies
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    // A test that needs a larger screen names it (WIDTHxHEIGHTxDEPTH).
    const char* screen = std::getenv("ORVANTA_TEST_SCREEN");
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen ? screen : "1024x768x24", "-nolisten",
           "tcp", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  // Read up to the newline: closing the pipe earlier makes the server's
  // write of the newline fail, and the server exits.
  std::string number;
  char c = 0;
  while (pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (!number.empty()) setenv("DISPLAY", (":" + number).c_str(), 1);
}

PrivateDisplay::~PrivateDisplay() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

}  // namespace orvanta
