#pragma once
// The one table of the main window's keys: which key, with which modifiers,
// gives which command, what holding it down does and on which pages the
// command acts. The features register what their commands do (KeyDispatch);
// the README's key table is checked against this one.
#include <Qt>
#include <optional>
#include <span>
#include <variant>

#include "services/study/fsrs_scheduler.h"
#include "windows/keys/phrase_key.h"

namespace orvanta {

enum class KeyCommand {
  NextPage,
  PreviousPage,
  PlayPause,
  Restart,
  FullScreen,
  Escape,  // ends a phrase replay or loop, and full screen
  TakeOffer,
  Record,
  PlayTakeAgain,
  Phrase,  // the row's PhraseKey
  Grade,   // the row's grade
  Review,
  StudyLog,
};

// Whether a key counts with Shift held, without it, or either way.
enum class Shift { Without, With, Either };

// What the key does while it is held down and its presses come again.
enum class Held {
  Repeats,           // every press gives the command
  RepeatsOnceShown,  // while the page the press before asked for is on its way, taken and nothing done
  Once,              // the presses that come again are taken and do nothing
  OnceOthersPassOn,  // the presses that come again go to whoever has the focus
};

// What the key does while the window is disabled (the course dialog or the
// installation prompt is open).
enum class WhileDisabled { PassesOn, Taken };

// Where the command acts, as the README's key table says. The handlers judge
// the page themselves (a take under way ends on any page): elsewhere they
// leave the key alone or do nothing.
enum class Pages { Every, TextAndWords, TextWordsAndFullText };

using KeyArgument = std::variant<std::monostate, PhraseKey, study::Grade>;

struct KeyBinding {
  Qt::Key key;
  Shift shift;
  KeyCommand command;
  Held held;
  Pages pages;
  WhileDisabled whileDisabled = WhileDisabled::PassesOn;
  KeyArgument argument = {};
};

std::span<const KeyBinding> KeyBindings();

// The row for a key pressed with these modifiers; none for keys with Ctrl,
// Alt or Meta, which belong to whoever has the focus, and for unbound keys.
std::optional<KeyBinding> BindingFor(int qtKey, Qt::KeyboardModifiers modifiers);

// Whether a row takes the key with Shift held (`shift`) or without.
bool Matches(const KeyBinding& binding, int qtKey, bool shift);

}  // namespace orvanta
