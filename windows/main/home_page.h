#pragma once
// Which address the exit command opens: the settings file's key, when there
// is one, overrides the address the program was built with.
#include <QString>

namespace orvanta {

// `configured` when it is an http or https address, else "" (nothing to
// open). Anything else (a file, a program, another scheme) would let the
// settings file make the exit command open or run something on this machine.
QString HomePageToOpen(const QString& configured);

}  // namespace orvanta
