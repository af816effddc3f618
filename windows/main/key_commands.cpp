#include "windows/main/key_commands.h"

#include <stdexcept>
#include <utility>

namespace orvanta {

KeyCommands::KeyCommands(KeyCommandPorts ports, MoviePlayback& movie) : ports_(std::move(ports)), movie_(movie) {
  if (!ports_.WindowEnabled || !ports_.ButtonVisible || !ports_.Click || !ports_.FullScreen || !ports_.SetFullScreen ||
      !ports_.TakeOffer || !ports_.Record || !ports_.PlayTakeAgain || !ports_.Phrase || !ports_.StopPhrase)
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
      // Ends a replay or loop, and plays the movie on that it paused.
      if (!autoRepeat) {
        ports_.StopPhrase();
        movie_.SetPaused(!movie_.IsPaused());
      }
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
      if (autoRepeat) return true;
      // A take ends the loop: the learner records instead of shadowing.
      ports_.StopPhrase();
      return ports_.Record();
    case Key::ShiftV:
      return !autoRepeat && ports_.PlayTakeAgain();
    case Key::S:
      return autoRepeat || ports_.Phrase(PhraseKey::Replay);
    case Key::ShiftS:
      return autoRepeat || ports_.Phrase(PhraseKey::ReplaySlow);
    case Key::A:
      return autoRepeat || ports_.Phrase(PhraseKey::Loop);
    case Key::ShiftA:
      return autoRepeat || ports_.Phrase(PhraseKey::LoopSlow);
    case Key::BracketLeft:
      return autoRepeat || ports_.Phrase(PhraseKey::Slower);
    case Key::BracketRight:
      return autoRepeat || ports_.Phrase(PhraseKey::Faster);
    case Key::Escape: {
      // Ends a replay or loop first, and full screen as ever.
      const bool stopped = ports_.StopPhrase();
      if (!ports_.FullScreen()) return stopped;
      ports_.SetFullScreen(false);
      return true;
    }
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
