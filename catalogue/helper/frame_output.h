#pragma once

// Sends the catalogue stream to the player in large writes. Frames wait in a
// fixed buffer. When the helper is about to die (a crash signal from inside
// libmdb, or the SIGTERM the player sends at its time limit) the complete
// frames still waiting are written first, so the player keeps every row read
// before the fault. One writer per process: the state is process-wide
// because signal handlers need it.

#include <string_view>

namespace orvanta {

// Starts output to `fd` and installs the signal handlers.
void StartFrameOutput(int fd);

// Queues one complete frame; writes the queue first when it is full.
void OutputFrame(std::string_view frame);

// Writes whatever is still queued.
void FinishFrameOutput();

}  // namespace orvanta
