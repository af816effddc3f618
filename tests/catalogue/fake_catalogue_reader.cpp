// A stand-in for the catalogue reader helper that misbehaves on purpose, or
// sends one course whose title the test chooses ("title TEXT"). The
// "database" it is given is a text file naming what to do, so a test picks
// the fault by what it writes to data/data.mdb. The crash and the hang go
// through the real helper's frame output, whose rows wait in a queue until
// the helper dies.

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "catalogue/catalogue_stream.h"
#include "catalogue/helper/frame_output.h"

namespace {

void Send(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (written <= 0) std::_Exit(1);
    done += static_cast<std::size_t>(written);
  }
}

// The header announcing five rows, then two of them.
std::string TwoOfFiveRows() {
  std::string out;
  orvanta::AppendHeaderFrame(out, 5);
  orvanta::AppendRowFrame(out, {"第一课", "1", "3", "0"});
  orvanta::AppendRowFrame(out, {"第二课", "2", "4", "3"});
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::ifstream file(argv[1]);
  const std::string action((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());

  if (action == "crash") {
    orvanta::StartFrameOutput(STDOUT_FILENO);
    orvanta::OutputFrame(TwoOfFiveRows());
    std::abort();
  } else if (action == "segfault") {
    orvanta::StartFrameOutput(STDOUT_FILENO);
    orvanta::OutputFrame(TwoOfFiveRows());
    std::raise(SIGSEGV);
  } else if (action == "hang") {
    orvanta::StartFrameOutput(STDOUT_FILENO);
    orvanta::OutputFrame(TwoOfFiveRows());
    for (;;) pause();
  } else if (action == "stubborn") {
    std::signal(SIGTERM, SIG_IGN);
    Send(TwoOfFiveRows());
    for (;;) pause();
  } else if (action == "hang-closed") {
    Send(TwoOfFiveRows());
    close(STDOUT_FILENO);
    for (;;) pause();
  } else if (action == "flood") {
    std::string row;
    orvanta::AppendRowFrame(row, {"重复", "1", "1", "1"});
    std::string out;
    orvanta::AppendHeaderFrame(out, 1);
    Send(out);
    for (;;) Send(row);
  } else if (action == "exit-code") {
    std::string out = TwoOfFiveRows();
    orvanta::AppendEndFrame(out);
    Send(out);
    return 3;
  } else if (action == "garbage") {
    Send(TwoOfFiveRows() + "\x7f\x01\x02garbage");
  } else if (action == "short") {
    std::string out = TwoOfFiveRows();
    orvanta::AppendEndFrame(out);
    Send(out);
  } else if (action == "silent") {
    return 0;
  } else if (action.starts_with("title ")) {
    // One whole course with the title that follows, as written.
    std::string out;
    orvanta::AppendHeaderFrame(out, 1);
    orvanta::AppendRowFrame(out, {std::string_view(action).substr(6), "1", "3", "0"});
    orvanta::AppendEndFrame(out);
    Send(out);
  }
  return 0;
}
