#pragma once
// Gives each key of the key table to the handler its feature registered for
// the key's command, under the rules every key shares: no key while the
// window is disabled, and what a key held down does. The Qt side (KeyFilter)
// only hands the presses of the main window here.
#include <QtGlobal>
#include <functional>
#include <map>

#include "windows/keys/key_bindings.h"

namespace orvanta {

struct KeyDispatchPorts {
  std::function<bool()> WindowEnabled;  // false while the course dialog or the prompt is open
  std::function<bool()> PageLoading;    // the page a paging key asked for does not show yet
};

class KeyDispatch {
 public:
  // Returns whether the key is taken; false leaves it to whoever has the focus.
  using Handler = std::function<bool(const KeyBinding&)>;

  // Throws std::invalid_argument when one of the functions is missing.
  explicit KeyDispatch(KeyDispatchPorts ports);

  // Throws std::logic_error when the command has a handler already: a key
  // does one thing.
  void Handle(KeyCommand command, Handler handler);

  // Returns whether the key was taken. A press of a key held down comes again
  // with `autoRepeat`. Keys whose command has no handler are not taken.
  bool Press(int qtKey, Qt::KeyboardModifiers modifiers, bool autoRepeat);

 private:
  KeyDispatchPorts ports_;
  std::map<KeyCommand, Handler> handlers_;
};

}  // namespace orvanta
