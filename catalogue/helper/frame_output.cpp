#include "catalogue/helper/frame_output.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace orvanta {
namespace {

constexpr std::size_t kCapacity = 64 * 1024;
constexpr int kStoppedExit = 128 + SIGTERM;

// Shared with the signal handlers, hence plain static storage.
char gQueue[kCapacity];
volatile std::sig_atomic_t gQueued = 0;         // bytes of complete frames in gQueue
volatile std::sig_atomic_t gInQueueCode = 0;    // gQueue is being changed
volatile std::sig_atomic_t gStopRequested = 0;  // SIGTERM came while it was
int gFd = -1;

// Async-signal-safe. A failed write means the player stopped listening.
void WriteAll(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(gFd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) _exit(1);
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

void WriteQueue() {
  WriteAll(gQueue, static_cast<std::size_t>(gQueued));
  gQueued = 0;
}

// Marks the stretch in which gQueue changes, so that a handler never writes
// a half-copied frame or writes frames twice.
void EnterQueueCode() {
  gInQueueCode = 1;
  std::atomic_signal_fence(std::memory_order_seq_cst);
}

void LeaveQueueCode() {
  std::atomic_signal_fence(std::memory_order_seq_cst);
  gInQueueCode = 0;
  if (gStopRequested) {
    WriteQueue();
    _exit(kStoppedExit);
  }
}

extern "C" void OnCrash(int signal) {
  if (!gInQueueCode) WriteQueue();
  // The handler was reset on entry: this ends the process by the signal.
  raise(signal);
}

extern "C" void OnStop(int) {
  if (gInQueueCode) {
    gStopRequested = 1;
    return;
  }
  WriteQueue();
  _exit(kStoppedExit);
}

void Handle(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

}  // namespace

void StartFrameOutput(int fd) {
  gFd = fd;
  for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
    Handle(signal, OnCrash, SA_RESETHAND | SA_NODEFER);
  }
  Handle(SIGTERM, OnStop, 0);
}

void OutputFrame(std::string_view frame) {
  EnterQueueCode();
  if (static_cast<std::size_t>(gQueued) + frame.size() > kCapacity) WriteQueue();
  if (frame.size() > kCapacity) {
    WriteAll(frame.data(), frame.size());
  } else {
    std::memcpy(gQueue + gQueued, frame.data(), frame.size());
    gQueued = gQueued + static_cast<std::sig_atomic_t>(frame.size());
  }
  LeaveQueueCode();
}

void FinishFrameOutput() {
  EnterQueueCode();
  WriteQueue();
  LeaveQueueCode();
}

}  // namespace orvanta
