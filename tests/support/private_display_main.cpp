// Test entry point for real widgets on an X display of this process's own.
// The hover tests move the real pointer and ask which window is under it, so
// they get a private Xvfb: tests running beside them on the shared display
// cannot move the pointer under their feet. Listing the tests needs no
// display at all.
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Xvfb on the first free display number, which it reports through a pipe
// once it accepts connections.
class PrivateDisplay {
 public:
  PrivateDisplay() {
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
  ~PrivateDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }

 private:
  pid_t pid_ = -1;
};

}  // namespace

int main(int argc, char** argv) {
  bool listing = false;
  for (int i = 1; i < argc; ++i) listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
  std::unique_ptr<PrivateDisplay> display;
  std::unique_ptr<QApplication> app;
  if (!listing) {
    display = std::make_unique<PrivateDisplay>();
    app = std::make_unique<QApplication>(argc, argv);
  }
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  app.reset();
  return result;
}
