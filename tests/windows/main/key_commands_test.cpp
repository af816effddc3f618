// Which key does what, given the main window's state: the key table's rules
// and the main window's handlers of its commands.
#include "windows/main/key_commands.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <map>
#include <stdexcept>
#include <string>

namespace orvanta {
namespace {

// What the handlers can ask about the window. The defaults describe an enabled window with no
// paging buttons, offer, lesson page or phrase, so each case names only what differs.
struct WindowState {
  bool enabled = true;
  bool preShown = false;
  bool nextShown = false;
  bool loading = false;
  bool paused = false;
  bool fullScreen = false;
  bool offerShown = false;
  bool onLessonPage = false;
  bool phrasePlays = false;  // a replay or loop of a phrase
};

// Records every command the keys give, in order.
struct FakeWindow : MoviePlayback {
  // The handlers read this at each key press. Commands only write to the log and never change it,
  // so a case's state stays as given even after "pause" or "full screen".
  WindowState state;
  QStringList log;

  bool IsLoading() const override { return state.loading; }
  bool IsPaused() const override { return state.paused; }
  void SetPaused(bool paused) override { log << (paused ? "pause" : "play on"); }
  void Restart() override { log << "restart"; }

  // The dispatch with the main window's handlers registered.
  KeyDispatch Make() {
    KeyDispatch keys({
        .WindowEnabled = [this] { return state.enabled; },
        .PageLoading = [this] { return state.loading; },
    });
    RegisterKeyCommands(
        keys,
        {
            .ButtonVisible =
                [this](MainButton button) {
                  // Buttons other than Next and Previous count as hidden.
                  return button == MainButton::Next ? state.nextShown
                                                    : button == MainButton::Previous && state.preShown;
                },
            .Click =
                [this](MainButton button) { log << (button == MainButton::Next ? "click next" : "click previous"); },
            .FullScreen = [this] { return state.fullScreen; },
            .SetFullScreen = [this](bool on) { log << (on ? "full screen" : "window"); },
            .TakeOffer =
                [this] {
                  // The return value tells the dispatch whether there was anything to take.
                  // Without an offer it is false, and the Enter key is left to others.
                  if (state.offerShown) log << "open the offered place";
                  return state.offerShown;
                },
            .Record =
                [this] {
                  // Off a lesson page nothing is recorded and false comes back, so V is not taken
                  // there. The take and phrase handlers below follow the same pattern.
                  if (state.onLessonPage) log << "record";
                  return state.onLessonPage;
                },
            .PlayTakeAgain =
                [this] {
                  if (state.onLessonPage) log << "play the take";
                  return state.onLessonPage;
                },
            .Phrase =
                [this](PhraseKey key) {
                  // The key is logged by its number in the enum, so reordering PhraseKey changes
                  // the texts expected in the table.
                  if (state.onLessonPage) log << QString("phrase %1").arg(static_cast<int>(key));
                  return state.onLessonPage;
                },
            .StopPhrase =
                [this] {
                  // True means a phrase was playing and has been ended. Escape depends on this: it
                  // is taken if it ended a phrase or left full screen, and otherwise not.
                  if (state.phrasePlays) log << "stop phrase";
                  return state.phrasePlays;
                },
        },
        *this);
    return keys;
  }
};

// A key with its modifiers.
struct KeyPress {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

namespace Key {
// The keypad's Enter comes with a modifier of its own, unlike the main Enter, and both must lead
// to the same command.
constexpr KeyPress Right{Qt::Key_Right}, PageDown{Qt::Key_PageDown}, Left{Qt::Key_Left}, PageUp{Qt::Key_PageUp},
    Space{Qt::Key_Space}, Home{Qt::Key_Home}, F11{Qt::Key_F11}, Escape{Qt::Key_Escape}, Enter{Qt::Key_Return},
    KeypadEnter{Qt::Key_Enter, Qt::KeypadModifier}, V{Qt::Key_V}, ShiftV{Qt::Key_V, Qt::ShiftModifier}, S{Qt::Key_S},
    ShiftS{Qt::Key_S, Qt::ShiftModifier}, A{Qt::Key_A}, ShiftA{Qt::Key_A, Qt::ShiftModifier},
    BracketLeft{Qt::Key_BracketLeft}, BracketRight{Qt::Key_BracketRight};
}  // namespace Key

// One key press, the state it meets and what should follow. The log and the taken flag are
// separate because a key can be taken and still do nothing, such as Right while Next is hidden.
struct KeyCase {
  const char* name;
  KeyPress key;
  // True for the repeats sent while a key is held down, false for the first press.
  bool autoRepeat;
  WindowState state;
  const char* does;  // the log, "" for nothing
  bool taken;
};

class KeyTable : public ::testing::TestWithParam<KeyCase> {};

// Commands are joined in the order given, so "stop phrase, play on" would fail if the movie played
// on before the phrase was stopped.
TEST_P(KeyTable, DoesWhatTheWindowStateAllows) {
  FakeWindow window;
  window.state = GetParam().state;
  KeyDispatch keys = window.Make();
  EXPECT_EQ(keys.Press(GetParam().key.key, GetParam().key.modifiers, GetParam().autoRepeat), GetParam().taken);
  EXPECT_EQ(window.log.join(", ").toStdString(), GetParam().does);
}

// A page in the middle, with both buttons on show; the first and last pages below each lack one.
constexpr WindowState kPaging{.preShown = true, .nextShown = true};
constexpr WindowState kFirstPage{.nextShown = true};
constexpr WindowState kLastPage{.preShown = true};
constexpr WindowState kNoPaging{};
// Both paging buttons stay visible, so only the disabled window can be the reason that Right does
// nothing.
constexpr WindowState kDialogOpen{.enabled = false, .preShown = true, .nextShown = true};
// Paging is possible here, so what holds back a repeated key is the loading alone.
constexpr WindowState kPageLoading{.preShown = true, .nextShown = true, .loading = true};
constexpr WindowState kPaused{.paused = true};
constexpr WindowState kFullScreen{.preShown = true, .nextShown = true, .fullScreen = true};
constexpr WindowState kOffer{.offerShown = true};
constexpr WindowState kLessonPage{.preShown = true, .nextShown = true, .onLessonPage = true};
// The movie is paused while the phrase plays, so Space has to end the phrase and then play on
// rather than pause.
constexpr WindowState kPhrasePlays{.paused = true, .onLessonPage = true, .phrasePlays = true};
// Two things for Escape to end with one press: the phrase first, then full screen.
constexpr WindowState kPhrasePlaysFullScreen{.fullScreen = true, .onLessonPage = true, .phrasePlays = true};

// Shift doesn't stop paging, but Ctrl and Alt leave a key untaken. A held paging key waits while a
// page loads, though a fresh press pages at once. Held Space, F11, V and S are taken without
// repeating their command, so one long press can't toggle twice; held Enter is not taken at all. A
// disabled window takes none of the keys tried. V during a phrase stops it before recording.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTable,
    ::testing::Values(
        KeyCase{"RightClicksNext", Key::Right, false, kPaging, "click next", true},
        KeyCase{"PageDownClicksNext", Key::PageDown, false, kFirstPage, "click next", true},
        KeyCase{"LeftClicksPrevious", Key::Left, false, kPaging, "click previous", true},
        KeyCase{"PageUpClicksPrevious", Key::PageUp, false, kLastPage, "click previous", true},
        KeyCase{"ShiftRightClicksNext", {Qt::Key_Right, Qt::ShiftModifier}, false, kPaging, "click next", true},
        KeyCase{"CtrlRightIsNotTaken", {Qt::Key_Right, Qt::ControlModifier}, false, kPaging, "", false},
        KeyCase{"AltVIsNotTaken", {Qt::Key_V, Qt::AltModifier}, false, kLessonPage, "", false},
        KeyCase{"RightWithNextHiddenDoesNothing", Key::Right, false, kLastPage, "", true},
        KeyCase{"LeftWithPreviousHiddenDoesNothing", Key::Left, false, kFirstPage, "", true},
        KeyCase{"PagingKeysWithoutPagingDoNothing", Key::PageDown, false, kNoPaging, "", true},
        KeyCase{"HeldKeyWaitsForThePageOnItsWay", Key::Right, true, kPageLoading, "", true},
        KeyCase{"HeldKeyPagesOnceThePageShows", Key::Right, true, kPaging, "click next", true},
        KeyCase{"PressedKeyPagesEvenWhileAPageLoads", Key::PageUp, false, kPageLoading, "click previous", true},
        KeyCase{"SpacePauses", Key::Space, false, kNoPaging, "pause", true},
        KeyCase{"SpacePlaysOn", Key::Space, false, kPaused, "play on", true},
        KeyCase{"HeldSpaceTogglesOnce", Key::Space, true, kNoPaging, "", true},
        KeyCase{"HomeRestarts", Key::Home, false, kPaging, "restart", true},
        KeyCase{"F11GoesFullScreen", Key::F11, false, kPaging, "full screen", true},
        KeyCase{"F11Leaves", Key::F11, false, kFullScreen, "window", true},
        KeyCase{"HeldF11TogglesOnce", Key::F11, true, kFullScreen, "", true},
        KeyCase{"EscapeLeavesFullScreen", Key::Escape, false, kFullScreen, "window", true},
        KeyCase{"EscapeInTheWindowIsNotTaken", Key::Escape, false, kPaging, "", false},
        KeyCase{"PagingWorksInFullScreen", Key::Right, false, kFullScreen, "click next", true},
        KeyCase{"EnterTakesTheOffer", Key::Enter, false, kOffer, "open the offered place", true},
        KeyCase{"KeypadEnterTakesTheOffer", Key::KeypadEnter, false, kOffer, "open the offered place", true},
        KeyCase{"EnterWithoutOfferIsNotTaken", Key::Enter, false, kNoPaging, "", false},
        KeyCase{"HeldEnterTakesNothing", Key::Enter, true, kOffer, "", false},
        KeyCase{"DialogOpenRight", Key::Right, false, kDialogOpen, "", false},
        KeyCase{"DialogOpenSpace", Key::Space, false, kDialogOpen, "", false},
        KeyCase{"DialogOpenHome", Key::Home, false, kDialogOpen, "", false},
        KeyCase{"DialogOpenF11", Key::F11, false, kDialogOpen, "", false},
        KeyCase{"VRecordsOnALessonPage", Key::V, false, kLessonPage, "record", true},
        KeyCase{"VOffALessonPageIsNotTaken", Key::V, false, kNoPaging, "", false},
        KeyCase{"HeldVRecordsOnce", Key::V, true, kLessonPage, "", true},
        KeyCase{"ShiftVPlaysTheTake", Key::ShiftV, false, kLessonPage, "play the take", true},
        KeyCase{"ShiftVOffALessonPageIsNotTaken", Key::ShiftV, false, kNoPaging, "", false},
        KeyCase{"DialogOpenV", Key::V, false, {.enabled = false, .onLessonPage = true}, "", false},
        // Phrase keys, in PhraseKey's order: Replay, ReplaySlow, Slower, Faster, Loop, LoopSlow.
        KeyCase{"SReplays", Key::S, false, kLessonPage, "phrase 0", true},
        KeyCase{"ShiftSReplaysSlowly", Key::ShiftS, false, kLessonPage, "phrase 1", true},
        KeyCase{"BracketLeftSlows", Key::BracketLeft, false, kLessonPage, "phrase 2", true},
        KeyCase{"BracketRightSpeedsUp", Key::BracketRight, false, kLessonPage, "phrase 3", true},
        KeyCase{"ALoops", Key::A, false, kLessonPage, "phrase 4", true},
        KeyCase{"ShiftALoopsSlowly", Key::ShiftA, false, kLessonPage, "phrase 5", true},
        KeyCase{"HeldSRepeatsNothing", Key::S, true, kLessonPage, "", true},
        KeyCase{"SOffAPhrasePageIsNotTaken", Key::S, false, kNoPaging, "", false},
        KeyCase{"DialogOpenA", Key::A, false, {.enabled = false, .onLessonPage = true}, "", false},
        KeyCase{"SpaceEndsALoopAndPlaysOn", Key::Space, false, kPhrasePlays, "stop phrase, play on", true},
        KeyCase{"EscapeEndsALoop", Key::Escape, false, kPhrasePlays, "stop phrase", true},
        KeyCase{"EscapeEndsALoopAndFullScreen", Key::Escape, false, kPhrasePlaysFullScreen, "stop phrase, window",
                true},
        KeyCase{"VEndsALoopAndRecords", Key::V, false, kPhrasePlays, "stop phrase, record", true}),
    [](const auto& info) { return std::string(info.param.name); });

// An incomplete set of ports fails at registration, before any key is pressed, rather than at the
// first press that needs the missing one.
TEST(KeyCommandsTest, MissingPortIsRefused) {
  KeyCommandPorts ports;
  // Just this port is filled; the others stay empty.
  ports.FullScreen = [] { return false; };
  FakeWindow window;
  // The dispatch has both of its own questions answered, so the exception can only come from the
  // ports.
  KeyDispatch keys({.WindowEnabled = [] { return true; }, .PageLoading = [] { return false; }});
  EXPECT_THROW(RegisterKeyCommands(keys, ports, window), std::invalid_argument);
}

}  // namespace
}  // namespace orvanta
