#pragma once
#include "platform/shell/shell.h"

namespace orvanta {

// Shell on the Qt desktop services. A file the system may execute starts as
// a detached process with its own folder as working folder; any other file
// goes to the desktop's opener for its type. Windows of the started
// program are placed by the desktop: there is no portable way to ask for a
// maximized, focused window.
class DesktopShell final : public Shell {
 public:
  bool OpenAddress(const QString& address) override;
  StartOutcome StartProgram(const QString& nativePath) override;
};

}  // namespace orvanta
