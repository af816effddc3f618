#pragma once
// The ends a desktop gives a program by a signal: SIGTERM (shutdown, logout,
// kill), SIGHUP (its terminal or session gone) and SIGINT (Ctrl+C). Their
// default action kills the process on the spot, so nothing it would save on
// the way out is saved. A signal handler may do next to nothing safely, so
// the handler only writes the signal's number into a pipe; the event loop
// reads it there and calls the program back, which then ends the normal way.
#include <functional>
#include <memory>
#include <vector>

class QSocketNotifier;

namespace orvanta {

class TerminationSignals {
 public:
  // From now until the object goes, each of the three signals calls
  // `onSignal` on the calling thread's event loop. A second signal of the
  // same kind has its default action (it ends a program whose clean end
  // hangs). A signal ignored when the object is made stays ignored. One
  // object at a time; without a pipe for them (no file descriptor left) the
  // signals keep their default action.
  explicit TerminationSignals(std::function<void()> onSignal);
  ~TerminationSignals();
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

  // The first of the signals that reached the event loop; 0 for none.
  int Received() const { return received_; }

 private:
  void ReadPipe();

  std::function<void()> onSignal_;
  int pipe_[2] = {-1, -1};
  std::vector<int> handled_;
  std::unique_ptr<QSocketNotifier> notifier_;
  int received_ = 0;
};

// Ends the process as `signal`'s default action would have, so that whoever
// sent it (a shell, a session) sees how the program ended.
[[noreturn]] void EndBySignal(int signal);

}  // namespace orvanta
