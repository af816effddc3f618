/*
 * Gives the key commands handlers that turn a key into calls on the ports or the movie. The ports
 * are checked once at registration, so the handlers call them without testing. They live in one
 * shared copy that lasts as long as a handler holds it, while the movie is held by reference.
 */
#include "windows/main/key_commands.h"

#include <memory>
#include <stdexcept>
#include <utility>

namespace orvanta {

void RegisterKeyCommands(KeyDispatch& keys, KeyCommandPorts ports, MoviePlayback& movie) {
  if (!ports.ButtonVisible || !ports.Click || !ports.FullScreen || !ports.SetFullScreen || !ports.TakeOffer ||
      !ports.Record || !ports.PlayTakeAgain || !ports.Phrase || !ports.StopPhrase)
    throw std::invalid_argument("KeyCommands: every port must be given");
  const auto p = std::make_shared<const KeyCommandPorts>(std::move(ports));
  const auto page = [p](MainButton button) {
    return [p, button](const KeyBinding&) {
      // A hidden button is not clicked, yet the handler still returns true.
      if (p->ButtonVisible(button)) p->Click(button);
      return true;
    };
  };
  keys.Handle(KeyCommand::NextPage, page(MainButton::Next));
  keys.Handle(KeyCommand::PreviousPage, page(MainButton::Previous));
  keys.Handle(KeyCommand::PlayPause, [p, &movie](const KeyBinding&) {
    // Ends a replay or loop, and plays the movie on that it paused.
    p->StopPhrase();
    // IsPaused is read after StopPhrase has returned, so the toggle acts on the state that call
    // leaves behind.
    movie.SetPaused(!movie.IsPaused());
    return true;
  });
  keys.Handle(KeyCommand::Restart, [&movie](const KeyBinding&) {
    movie.Restart();
    return true;
  });
  keys.Handle(KeyCommand::FullScreen, [p](const KeyBinding&) {
    p->SetFullScreen(!p->FullScreen());
    return true;
  });
  keys.Handle(KeyCommand::Escape, [p](const KeyBinding&) {
    // Ends a replay or loop first, and full screen as ever.
    const bool stopped = p->StopPhrase();
    // Outside full screen the result tells whether a replay or loop ended; in full screen one
    // press ends both.
    if (!p->FullScreen()) return stopped;
    p->SetFullScreen(false);
    return true;
  });
  keys.Handle(KeyCommand::TakeOffer, [p](const KeyBinding&) { return p->TakeOffer(); });
  keys.Handle(KeyCommand::Record, [p](const KeyBinding&) {
    // A take ends the loop: the learner records instead of shadowing.
    p->StopPhrase();
    return p->Record();
  });
  keys.Handle(KeyCommand::PlayTakeAgain, [p](const KeyBinding&) { return p->PlayTakeAgain(); });
  // The binding must carry a PhraseKey, as std::get throws for another type.
  keys.Handle(KeyCommand::Phrase,
              [p](const KeyBinding& binding) { return p->Phrase(std::get<PhraseKey>(binding.argument)); });
}

}  // namespace orvanta
