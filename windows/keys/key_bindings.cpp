/*
 * Holds the key table and looks up the row for a key press. BindingFor scans the rows in order
 * with Matches and takes the first that fits, so two rows for one key must differ in Shift, as
 * those of V, S and A do. The row builders fill in what a group of keys shares.
 */
#include "windows/keys/key_bindings.h"

#include <algorithm>
#include <array>

namespace orvanta {
namespace {

using enum KeyCommand;

// A paging key held down pages on once the page it asked for shows.
constexpr KeyBinding PagingRow(Qt::Key key, KeyCommand command) {
  return {key, Shift::Either, command, Held::RepeatsOnceShown, Pages::Every};
}

constexpr KeyBinding WindowRow(Qt::Key key, KeyCommand command, Held held) {
  return {key, Shift::Either, command, held, Pages::Every};
}

// The argument is the last member of KeyBinding, so whileDisabled has to be written out here
// although it equals the default.
constexpr KeyBinding PhraseRow(Qt::Key key, Shift shift, PhraseKey phrase) {
  return {key, shift, Phrase, Held::Once, Pages::TextWordsAndFullText, WhileDisabled::PassesOn, phrase};
}

// The study keys are taken while a dialog is open, so that they never reach
// the movie.
constexpr KeyBinding StudyRow(Qt::Key key, KeyCommand command, Pages pages, KeyArgument argument = {}) {
  // Rows without an argument, such as Review, carry the empty std::monostate.
  return {key, Shift::Either, command, Held::Once, pages, WhileDisabled::Taken, argument};
}

// Return and Enter have a row each, since Qt reports the keypad's Enter as a key of its own.
constexpr std::array kBindings{
    PagingRow(Qt::Key_Right, NextPage),
    PagingRow(Qt::Key_PageDown, NextPage),
    PagingRow(Qt::Key_Left, PreviousPage),
    PagingRow(Qt::Key_PageUp, PreviousPage),
    WindowRow(Qt::Key_Space, PlayPause, Held::Once),
    WindowRow(Qt::Key_Home, Restart, Held::Once),
    WindowRow(Qt::Key_F11, FullScreen, Held::Once),
    WindowRow(Qt::Key_Escape, Escape, Held::Repeats),
    WindowRow(Qt::Key_Return, TakeOffer, Held::OnceOthersPassOn),
    WindowRow(Qt::Key_Enter, TakeOffer, Held::OnceOthersPassOn),
    KeyBinding{Qt::Key_V, Shift::Without, Record, Held::Once, Pages::TextAndWords},
    KeyBinding{Qt::Key_V, Shift::With, PlayTakeAgain, Held::OnceOthersPassOn, Pages::TextAndWords},
    PhraseRow(Qt::Key_S, Shift::Without, PhraseKey::Replay),
    PhraseRow(Qt::Key_S, Shift::With, PhraseKey::ReplaySlow),
    PhraseRow(Qt::Key_BracketLeft, Shift::Either, PhraseKey::Slower),
    PhraseRow(Qt::Key_BracketRight, Shift::Either, PhraseKey::Faster),
    PhraseRow(Qt::Key_A, Shift::Without, PhraseKey::Loop),
    PhraseRow(Qt::Key_A, Shift::With, PhraseKey::LoopSlow),
    StudyRow(Qt::Key_1, Grade, Pages::TextAndWords, study::Grade::Again),
    StudyRow(Qt::Key_2, Grade, Pages::TextAndWords, study::Grade::Hard),
    StudyRow(Qt::Key_3, Grade, Pages::TextAndWords, study::Grade::Good),
    StudyRow(Qt::Key_4, Grade, Pages::TextAndWords, study::Grade::Easy),
    StudyRow(Qt::Key_R, Review, Pages::Every),
    StudyRow(Qt::Key_L, StudyLog, Pages::Every),
};

}  // namespace

std::span<const KeyBinding> KeyBindings() {
  // The span points into a constant with static storage, so it stays valid as long as the program
  // runs.
  return kBindings;
}

bool Matches(const KeyBinding& binding, int qtKey, bool shift) {
  // For S with Shift held, the Without row compares false with true and fails, then the With row
  // compares true with true and gives ReplaySlow.
  return binding.key == qtKey && (binding.shift == Shift::Either || (binding.shift == Shift::With) == shift);
}

std::optional<KeyBinding> BindingFor(int qtKey, Qt::KeyboardModifiers modifiers) {
  // The keypad modifier is not tested, so a 1 from the keypad finds the same row as the one above
  // the letters.
  if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return std::nullopt;
  const bool shift = modifiers & Qt::ShiftModifier;
  const auto found =
      std::ranges::find_if(kBindings, [&](const KeyBinding& binding) { return Matches(binding, qtKey, shift); });
  if (found == kBindings.end()) return std::nullopt;
  return *found;
}

}  // namespace orvanta
