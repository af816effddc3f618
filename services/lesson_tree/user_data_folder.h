#pragma once
// Where the program keeps what the learner makes (the study records, the
// takes): $XDG_DATA_HOME, or ~/.local/share when the variable is unset or
// not an absolute path, as the XDG base directory rules say.
#include <QString>

namespace orvanta {

// The user's data folder; the program's own files lie in its `orvanta`.
QString UserDataFolder();

}  // namespace orvanta
