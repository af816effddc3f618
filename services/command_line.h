#pragma once
// The program's command line: --help, --version and --content DIR.
#include <QString>
#include <QStringList>

namespace orvanta {

struct CommandLine {
  enum class Action { Run, PrintHelp, PrintVersion, Refuse };
  Action action = Action::Run;
  QString contentFolder;  // the lesson tree to play; empty for the program's own
  QString text;           // what to print for PrintHelp, PrintVersion and Refuse
};

// Exit code for a command line that is refused, as Linux programs use it.
inline constexpr int kUsageExitCode = 2;

// `arguments` as the program got them, its own name first. A bad option or a
// --content folder that does not exist gives Refuse with a one-line message.
CommandLine ParseCommandLine(const QStringList& arguments, const QString& version);

}  // namespace orvanta
