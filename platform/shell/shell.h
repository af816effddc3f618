#pragma once
// The desktop shell: opening addresses and starting other programs.
#include <QString>

namespace orvanta {

enum class StartOutcome {
  Started,
  Missing,  // no file at that path
  Refused,  // the file is there but could not be started or opened
};

class Shell {
 public:
  virtual ~Shell() = default;
  // Hands `address` to the desktop's default handler (the browser for a web
  // address). Returns false when no handler took it.
  virtual bool OpenAddress(const QString& address) = 0;
  // Starts the program file at `nativePath` as a separate process that runs
  // on its own; the caller neither waits for it nor watches it.
  virtual StartOutcome StartProgram(const QString& nativePath) = 0;
};

}  // namespace orvanta
