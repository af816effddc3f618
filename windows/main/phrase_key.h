#pragma once
// The keys of hearing a phrase again, as the key commands hand them on.
namespace orvanta {

enum class PhraseKey {
  Replay,      // S
  ReplaySlow,  // Shift+S
  Slower,      // [
  Faster,      // ]
  Loop,        // A
  LoopSlow,    // Shift+A
};

}  // namespace orvanta
