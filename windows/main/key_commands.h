#pragma once
// What the keyboard does in the main window, given the window's state. The
// Qt side only turns key events into `Key` values and hands them here.
#include <functional>

#include "platform/movie/movie_playback.h"
#include "windows/main/lesson_player_ports.h"
#include "windows/main/phrase_key.h"

namespace orvanta {

enum class Key {
  Right,
  PageDown,
  Left,
  PageUp,
  Space,
  Home,
  F11,
  Escape,
  Enter,
  V,
  ShiftV,
  S,
  ShiftS,
  A,
  ShiftA,
  BracketLeft,
  BracketRight,
};

struct KeyCommandPorts {
  std::function<bool()> WindowEnabled;  // false while the course dialog or the prompt is open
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

class KeyCommands {
 public:
  // Throws std::invalid_argument when one of the functions is missing.
  KeyCommands(KeyCommandPorts ports, MoviePlayback& movie);

  // Returns whether the key was taken by the window. A key held down comes
  // again with `autoRepeat`: it pages only once the page before it shows,
  // and toggles nothing.
  bool Press(Key key, bool autoRepeat);

 private:
  bool Page(MainButton button, bool autoRepeat);

  KeyCommandPorts ports_;
  MoviePlayback& movie_;
};

}  // namespace orvanta
