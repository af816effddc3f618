#include "windows/keys/key_dispatch.h"

#include <stdexcept>
#include <utility>

namespace orvanta {

KeyDispatch::KeyDispatch(KeyDispatchPorts ports) : ports_(std::move(ports)) {
  if (!ports_.WindowEnabled || !ports_.PageLoading)
    throw std::invalid_argument("KeyDispatch: every port must be given");
}

void KeyDispatch::Handle(KeyCommand command, Handler handler) {
  if (!handler || !handlers_.emplace(command, std::move(handler)).second)
    throw std::logic_error("KeyDispatch: a command has one handler");
}

bool KeyDispatch::Press(int qtKey, Qt::KeyboardModifiers modifiers, bool autoRepeat) {
  const std::optional<KeyBinding> binding = BindingFor(qtKey, modifiers);
  if (!binding) return false;
  const auto handler = handlers_.find(binding->command);
  if (handler == handlers_.end()) return false;
  // While a dialog is open the keys belong to it.
  if (!ports_.WindowEnabled()) return binding->whileDisabled == WhileDisabled::Taken;
  if (autoRepeat) {
    switch (binding->held) {
      case Held::Repeats:
        break;
      case Held::RepeatsOnceShown:
        // A held key waits for the page it asked for, so pages are never
        // skipped unseen and requests do not pile up behind a slow movie.
        if (ports_.PageLoading()) return true;
        break;
      case Held::Once:
        return true;
      case Held::OnceOthersPassOn:
        return false;
    }
  }
  return handler->second(*binding);
}

}  // namespace orvanta
