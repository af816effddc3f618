#pragma once
// An Xvfb of the test process's own, made the process's DISPLAY: tests
// running beside it on the shared display can neither cover its windows nor
// move its pointer. A test that needs a larger screen names it in
// ORVANTA_TEST_SCREEN (WIDTHxHEIGHTxDEPTH; 1024x768x24 by default).
#include <sys/types.h>

namespace orvanta {

class PrivateDisplay {
 public:
  // Starts the server and waits until it accepts connections.
  PrivateDisplay();
  ~PrivateDisplay();
  PrivateDisplay(const PrivateDisplay&) = delete;
  PrivateDisplay& operator=(const PrivateDisplay&) = delete;

 private:
  pid_t pid_ = -1;
};

}  // namespace orvanta
