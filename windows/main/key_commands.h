#pragma once
// What the main window's keys do, given the window's state: the handlers of
// the key table's commands of the lesson player, full screen, listen and
// repeat and hearing a phrase again.
#include <functional>

#include "platform/movie/movie_playback.h"
#include "windows/keys/key_dispatch.h"
#include "windows/main/lesson_player_ports.h"

namespace orvanta {

struct KeyCommandPorts {
  std::function<bool(MainButton)> ButtonVisible;
  std::function<void(MainButton)> Click;  // exactly what a click on the button does
  std::function<bool()> FullScreen;
  std::function<void(bool fullScreen)> SetFullScreen;
  // Opens the place the continue offer shows; false when none is shown.
  std::function<bool()> TakeOffer;
  // Listen and repeat: start or end a take, and hear the page's newest take
  // again; each false where there is no lesson page.
  std::function<bool()> Record;
  std::function<bool()> PlayTakeAgain;
  // Hearing a phrase again: false off a page whose phrases can be heard
  // again. StopPhrase ends a replay or loop, true when one played.
  std::function<bool(PhraseKey)> Phrase;
  std::function<bool()> StopPhrase;
};

// Registers the handlers with `keys`, which must not outlive the ports or
// the movie. Throws std::invalid_argument when one of the functions is
// missing.
void RegisterKeyCommands(KeyDispatch& keys, KeyCommandPorts ports, MoviePlayback& movie);

}  // namespace orvanta
