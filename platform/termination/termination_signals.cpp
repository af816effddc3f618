#include "platform/termination/termination_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <stdexcept>

namespace orvanta {
namespace {

constexpr std::array kSignals = {SIGTERM, SIGHUP, SIGINT};

// The pipe's write end, for the handler; -1 while no object is there.
volatile sig_atomic_t writeEnd = -1;

// Only async-signal-safe calls here: write(2), and errno kept for the code
// the signal interrupted.
extern "C" void WriteSignalNumber(int signal) {
  const int savedErrno = errno;
  const unsigned char number = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t written = ::write(writeEnd, &number, 1);
  errno = savedErrno;
}

bool Ignored(int signal) {
  struct sigaction current {};
  return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

void SetHandler(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  for (int other : kSignals) sigaddset(&action.sa_mask, other);
  // SA_RESETHAND: the first signal is ours, a second one kills as usual.
  action.sa_flags = handler == SIG_DFL ? 0 : SA_RESTART | SA_RESETHAND;
  sigaction(signal, &action, nullptr);
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void()> onSignal) : onSignal_(std::move(onSignal)) {
  if (writeEnd != -1) throw std::logic_error("TerminationSignals: one object at a time");
  // Non-blocking: a handler never waits on a full pipe, and the reader
  // stops at its end. Close-on-exec: started programs do not inherit it.
  // Without a pipe (no file descriptors left) the signals keep their
  // default action.
  if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { ReadPipe(); });
  writeEnd = pipe_[1];
  // A signal ignored at the start stays ignored: "nohup" runs a program
  // with SIGHUP ignored so that it outlives its terminal.
  for (int signal : kSignals) {
    if (!Ignored(signal)) {
      SetHandler(signal, WriteSignalNumber);
      handled_.push_back(signal);
    }
  }
}

TerminationSignals::~TerminationSignals() {
  if (pipe_[0] < 0) return;
  for (int signal : handled_) SetHandler(signal, SIG_DFL);
  writeEnd = -1;
  notifier_.reset();
  ::close(pipe_[0]);
  ::close(pipe_[1]);
}

void TerminationSignals::ReadPipe() {
  unsigned char number = 0;
  bool arrived = false;
  while (::read(pipe_[0], &number, 1) == 1) {
    if (received_ == 0) received_ = number;
    arrived = true;
  }
  if (arrived) onSignal_();
}

void EndBySignal(int signal) {
  std::signal(signal, SIG_DFL);
  std::raise(signal);
  std::_Exit(128 + signal);  // the signal was blocked or ignored after all
}

}  // namespace orvanta
