#include "windows/main/key_commands.h"

#include <stdexcept>
#include <utility>

namespace orvanta {

KeyCommands::KeyCommands(KeyCommandPorts ports, MoviePlayback& movie) : ports_(std::move(ports)), movie_(movie) {
  if (!ports_.WindowEnabled || !ports_.ButtonVisible || !ports_.Click || !ports_.FullScreen || !ports_.SetFullScreen ||
      !ports_.TakeOffer || !ports_.Record || !ports_.PlayTakeAgain)
    throw std::invalid_argument("KeyCommands: every port must be given");
}

bool KeyCommands::Press(Key key, bool autoRepeat) {
  // While a dialog is open the keys belong to it.
  if (!ports_.WindowEnabled()) return false;
  switch (key) {
    case Key::Right:
    case Key::PageDown:
      return Page(MainButton::Next, autoRepeat);
    case Key::Left:
    case Key::PageUp:
      return Page(MainButton::Previous, autoRepeat);
    case Key::Space:
      if (!autoRepeat) movie_.SetPaused(!movie_.IsPaused());
      return true;
    case Key::Home:
      if (!autoRepeat) movie_.Restart();
      return true;
    case Key::F11:
      if (!autoRepeat) ports_.SetFullScreen(!ports_.FullScreen());
      return true;
    case Key::Enter:
      return !autoRepeat && ports_.TakeOffer();
    case Key::V:
      return autoRepeat || ports_.Record();
    case Key::ShiftV:
      return !autoRepeat && ports_.PlayTakeAgain();
    case Key::Escape:
      if (!ports_.FullScreen()) return false;
      ports_.SetFullScreen(false);
      return true;
  }
  return false;
}

bool KeyCommands::Page(MainButton button, bool autoRepeat) {
  // A held key waits for the page it asked for, so pages are never skipped
  // unseen and requests do not pile up behind a slow movie.
  if (autoRepeat && movie_.IsLoading()) return true;
  if (ports_.ButtonVisible(button)) ports_.Click(button);
  return true;
}

}  // namespace orvanta
