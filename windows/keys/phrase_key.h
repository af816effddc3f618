#pragma once
// The ways of hearing a phrase again; the key table says which key asks for
// which.
namespace orvanta {

enum class PhraseKey { Replay, ReplaySlow, Slower, Faster, Loop, LoopSlow };

}  // namespace orvanta
