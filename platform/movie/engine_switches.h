#pragma once
#include <QString>

namespace orvanta {

// The switches the web engine starts with: those in `userSwitches` (the
// QTWEBENGINE_CHROMIUM_FLAGS of the environment) and our own script-engine
// flags for the player's code, unless the user set script-engine flags.
// `cores` is the number of processor cores.
//
// The player's code is 14 MB of WebAssembly. By default the engine compiles
// all of it, then compiles all of it again optimized, on every core at once,
// while the page's own thread waits for a core to start the movie. Compiled
// when first called, on all cores but one, the first movie starts sooner and
// the code takes less memory.
QString EngineSwitches(const QString& userSwitches, int cores);

// Readies the web engine before it starts: puts EngineSwitches() for this
// machine into the environment, where the engine reads them, and makes the
// movie scheme known. Call once in main(), before the QApplication is
// created.
void PrepareWebEngine();

}  // namespace orvanta
