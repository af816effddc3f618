/*
 * Checks how ButtonEx turns mouse, focus, timer and ambient notifications into a drawn mode, a
 * value, repaints and events. No real window is involved: the tests call the button's handlers
 * directly, and a fake host records what the button asks for and supplies the answers it needs,
 * such as whether the pointer is on it. The state tables replay a list of acts on a fresh button
 * and then judge one further act. The fixture tests after them look at the events, their order and
 * their arguments.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/button/button_fixture.h"

namespace orvanta::testing {
namespace {

// Steps of the state tables, each one notification to the button or change in the host, carried
// out by Apply.
enum Act {
  MoveFree,         // pointer moves over the control, no button held
  MoveLeft,         // ... with the left button held
  MoveRight,        // ... with the right button held
  MoveLeftOutside,  // left button held, pointer off the control
  PressLeft,
  PressRight,
  ReleaseLeft,
  TickAway,  // hover timer elapses, pointer elsewhere
  TickOn,    // hover timer elapses, pointer still on the control
  FocusIn,
  FocusOut,
  DefaultShown,  // the host starts showing the control as its default button
  Resize,
};

// The point 10,10 lies on the control and -5,10 to the left of it. The first argument of the mouse
// calls is the button: 0 for none, 1 for left, 2 for right.
void Apply(FakeButtonHost& host, ButtonEx& button, Act act) {
  switch (act) {
    case MoveFree:
      button.OnMouseMove(0, 0, 10, 10);
      break;
    case MoveLeft:
      button.OnMouseMove(1, 0, 10, 10);
      break;
    case MoveRight:
      button.OnMouseMove(2, 0, 10, 10);
      break;
    case MoveLeftOutside:
      button.OnMouseMove(1, 0, -5, 10);
      break;
    case PressLeft:
      button.OnMouseDown(1, 0, 10, 10);
      break;
    case PressRight:
      button.OnMouseDown(2, 0, 10, 10);
      break;
    case ReleaseLeft:
      button.OnMouseUp(1, 0, 10, 10);
      break;
    case TickAway:
      // The host's answer has to be set before the tick, because the tick is where the button
      // finds out whether the pointer has left.
      host.PointerOnButton(false);
      button.OnTimer();
      break;
    case TickOn:
      host.PointerOnButton(true);
      button.OnTimer();
      break;
    case FocusIn:
      button.OnGotFocus();
      break;
    case FocusOut:
      button.OnLostFocus();
      break;
    case DefaultShown:
      // The property changes first, as the notification only names it and the button then reads
      // the value from the host.
      host.displayAsDefault = true;
      button.OnAmbientChanged("DisplayAsDefault");
      break;
    case Resize:
      // 375 twips are 25 pixels at 15 twips to the pixel. A change too small to alter the pixel
      // size would cause no resize, as ResizeRepaintsBeforeItsEvent shows.
      host.SetHeight(375);
      break;
  }
}

// `before` brings the button into the situation, and the four expectations describe the effect of
// `act` alone or the state right after it. In these tables valueAfter is 1 for a button not
// pressed and 0 once it was pressed.
struct StateCase {
  const char* situation;
  std::vector<Act> before;
  Act act;
  bool repaints;
  std::int32_t modeAfter;
  bool timerAfter;
  std::int32_t valueAfter;
};

// Builds a new host and button for each case, so no case depends on the one before it. The trace
// names the situation when an expectation fails.
void RunStateCases(std::int32_t style, const std::vector<StateCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.situation);
    FakeButtonHost host;
    ButtonEx button(host);
    host.Attach(button);
    button.InitProperties();
    button.SetStyle(style);
    for (const Act act : c.before) Apply(host, button, act);
    // Drops the calls recorded while setting up, so that the refresh count below belongs to the
    // tested act only. The button's state and the timer carry on.
    host.Clear();
    Apply(host, button, c.act);
    EXPECT_EQ(host.Count("refresh") > 0, c.repaints);
    EXPECT_EQ(button.CurrentMode(), c.modeAfter);
    EXPECT_EQ(host.timerEnabled, c.timerAfter);
    EXPECT_EQ(button.Value(), c.valueAfter);
  }
}

// Style 0. Hovering takes two moves: the first only starts the timer, the second draws Over. The
// same holds after dragging off: the tick stops the timer and draws Up, the next move with the
// left button held restarts the timer, and the one after that draws Down. Releasing draws Up but
// leaves the value at 0.
TEST(ButtonStates, PushButton) {
  RunStateCases(
      0, {
             {"first move starts the timer only", {}, MoveFree, false, ModeUp, true, 1},
             {"second move draws Over", {MoveFree}, MoveFree, true, ModeOver, true, 1},
             {"further moves keep Over", {MoveFree, MoveFree}, MoveFree, false, ModeOver, true, 1},
             {"left press draws Down", {MoveFree, MoveFree}, PressLeft, true, ModeDown, true, 0},
             {"left release draws Up", {MoveFree, PressLeft}, ReleaseLeft, true, ModeUp, true, 0},
             {"dragged off: the tick draws Up", {MoveFree, PressLeft}, TickAway, true, ModeUp, false, 0},
             {"dragged off, timer off: a move restarts it",
              {MoveFree, PressLeft, TickAway},
              MoveLeftOutside,
              false,
              ModeUp,
              true,
              0},
             {"dragged off, timer on: a move draws Down",
              {MoveFree, PressLeft, TickAway, MoveLeftOutside},
              MoveLeftOutside,
              true,
              ModeDown,
              true,
              0},
             {"left held while Down: no repaint", {MoveFree, PressLeft}, MoveLeft, false, ModeDown, true, 0},
             {"tick away from Over draws Up", {MoveFree, MoveFree}, TickAway, true, ModeUp, false, 1},
             {"tick away when Up: no repaint", {MoveFree}, TickAway, false, ModeUp, false, 1},
             {"tick with the pointer on it does nothing", {MoveFree, MoveFree}, TickOn, false, ModeOver, true, 1},
             {"focus gained repaints the same mode", {MoveFree, MoveFree}, FocusIn, true, ModeOver, true, 1},
             {"focus lost repaints the same mode", {MoveFree, MoveFree, FocusIn}, FocusOut, true, ModeOver, true, 1},
             {"default-button display repaints the same mode",
              {MoveFree, MoveFree},
              DefaultShown,
              true,
              ModeOver,
              true,
              1},
             {"resize draws Up", {MoveFree, MoveFree}, Resize, true, ModeUp, true, 1},
             {"right press changes nothing", {MoveFree, MoveFree}, PressRight, false, ModeOver, true, 1},
             {"move with the right button held repaints nothing", {MoveFree}, MoveRight, false, ModeUp, true, 1},
         });
}

// Style 1. The value flips on the press and not on the release: 1 to 0 latches, the next press
// brings it back to 1. While latched, hover, tick and resize repaint but the mode stays Down,
// where a push button would change to Over or Up.
TEST(ButtonStates, ToggleButton) {
  RunStateCases(
      1, {
             {"press latches and draws Down", {}, PressLeft, true, ModeDown, false, 0},
             {"release keeps the latch", {PressLeft}, ReleaseLeft, true, ModeDown, false, 0},
             {"press on a latched button releases it", {PressLeft, ReleaseLeft}, PressLeft, true, ModeUp, false, 1},
             {"released: hover draws Over", {MoveFree}, MoveFree, true, ModeOver, true, 1},
             {"latched: hover still draws Down", {PressLeft, ReleaseLeft, MoveFree}, MoveFree, true, ModeDown, true, 0},
             {"latched: tick away keeps Down", {MoveFree, PressLeft, ReleaseLeft}, TickAway, true, ModeDown, false, 0},
             {"latched: resize keeps Down", {PressLeft, ReleaseLeft}, Resize, true, ModeDown, false, 0},
         });
}

// Two presses take the value from 1 to 0 and back to 1. OnClick is called by hand because the host
// reports a click separately; the count of exactly 2 also shows that press and release raise no
// Click themselves.
TEST_F(ButtonFixture, ToggleRaisesClickOnEachClick) {
  button.SetStyle(1);
  for (int i = 0; i < 2; ++i) {
    button.OnMouseDown(1, 0, 5, 5);
    button.OnMouseUp(1, 0, 5, 5);
    button.OnClick();
  }
  EXPECT_EQ(host.Count(EventClick), 2);
  EXPECT_EQ(button.Value(), 1);
}

// Reduces the recorded events to their ids, for tests that care about order and not about
// arguments.
std::vector<ButtonEventId> Ids(const FakeButtonHost& host) {
  std::vector<ButtonEventId> ids;
  for (const auto& e : host.events) ids.push_back(e.id);
  return ids;
}

// Enter and Exit take turns. The first move gives MouseEnter and MouseMove, the second only
// MouseMove. After the exit, a second tick away adds nothing, and the next move inside raises
// MouseEnter again.
TEST_F(ButtonFixture, HoverEventsAlternate) {
  button.OnMouseMove(0, 0, 10, 10);
  button.OnMouseMove(0, 0, 11, 10);
  EXPECT_EQ(Ids(host), (std::vector<ButtonEventId>{EventMouseEnter, EventMouseMove, EventMouseMove}));
  host.Clear();

  host.PointerOnButton(false);
  button.OnTimer();
  button.OnMouseMove(0, 0, -1, 10);  // outside: restarts the timer, no event
  button.OnTimer();
  EXPECT_EQ(Ids(host), (std::vector<ButtonEventId>{EventMouseExit})) << "no second MouseExit in a row";
  EXPECT_EQ(button.LastHoverEvent(), "MouseExit");
  host.Clear();

  button.OnMouseMove(0, 0, 10, 10);
  button.OnMouseMove(0, 0, 10, 10);
  EXPECT_EQ(Ids(host), (std::vector<ButtonEventId>{EventMouseEnter, EventMouseMove, EventMouseMove}));
}

// The exit does not need an enter before it: the press raises none, and the move at 200 is outside
// and only gets the timer going. The tick then raises MouseExit. MouseUp still arrives although
// the pointer is far away.
TEST_F(ButtonFixture, MouseExitCanComeFirst) {
  button.OnMouseDown(1, 0, 10, 10);
  button.OnMouseMove(1, 0, 200, 10);  // dragged away before any move over it
  host.PointerOnButton(false);
  button.OnTimer();
  button.OnMouseUp(1, 0, 200, 10);
  EXPECT_EQ(Ids(host), (std::vector<ButtonEventId>{EventMouseDown, EventMouseExit, EventMouseUp}));
  EXPECT_EQ(button.CurrentMode(), ModeUp);
}

TEST_F(ButtonFixture, MoveEventsOnlyInsideTheBoundsEdgesIncluded) {
  struct Case {
    float x, y;
    bool inside;
  };
  // The control spans 80 by 24 pixels here. The corners 0,0 and 80,24 count as inside, half a
  // pixel further does not.
  const Case cases[] = {{0, 0, true}, {80, 24, true}, {80.5f, 10, false}, {10, 24.5f, false}, {-0.5f, 10, false}};
  for (const auto& c : cases) {
    host.Clear();
    button.OnMouseMove(0, 0, c.x, c.y);
    EXPECT_EQ(host.Count(EventMouseMove), c.inside ? 1 : 0) << c.x << "," << c.y;
  }
}

// Positions go in as pixels and reach the events multiplied by 15: 10,20 becomes 150,300 and
// 300,-20 becomes 4500,-300. Button and shift pass through unchanged, ahead of the position.
TEST_F(ButtonFixture, MouseArgumentsAreTwips) {
  button.OnMouseMove(0, 0, 1, 1);  // starts the timer
  // Removes the MouseEnter and MouseMove of the first move, so index 0 below is the second move.
  host.Clear();
  button.OnMouseMove(0, 3, 10, 20);
  button.OnMouseDown(4, 1, 7, 2);
  button.OnMouseUp(4, 1, 300, -20);  // wherever the pointer is
  ASSERT_EQ(host.events.size(), 3u);
  using Args = std::vector<std::variant<std::int16_t, float>>;
  EXPECT_EQ(host.events[0].args, (Args{std::int16_t{0}, std::int16_t{3}, 150.0f, 300.0f}));
  EXPECT_EQ(host.events[1].args, (Args{std::int16_t{4}, std::int16_t{1}, 105.0f, 30.0f}));
  EXPECT_EQ(host.events[2].id, EventMouseUp);
  EXPECT_EQ(host.events[2].args, (Args{std::int16_t{4}, std::int16_t{1}, 4500.0f, -300.0f}));
  EXPECT_EQ(button.Value(), 1) << "a middle press toggles nothing";
}

// Handlers receive pointers to the arguments and this one writes zero through all of them. The
// caller's array must keep its values, and a key zeroed in one KeyPress must not affect the next.
TEST_F(ButtonFixture, HandlersWriteOnlyIntoCopies) {
  host.onEvent = [](ButtonEventId, std::span<const EventArg> args) {
    for (const EventArg& arg : args) std::visit([](auto* value) { *value = 0; }, arg);
  };
  const std::array<EventValue, 4> args{std::int16_t{1}, std::int16_t{2}, 30.0f, 45.0f};
  button.FireEvent("MouseDown", args);
  EXPECT_EQ(args[0], EventValue(std::int16_t{1}));
  EXPECT_EQ(args[3], EventValue(45.0f));
  button.OnKeyPress(65);
  button.OnKeyPress(66);
  // One MouseDown and two KeyPress events; the last must still carry 66 after the handler zeroed
  // 65.
  ASSERT_EQ(host.events.size(), 3u);
  EXPECT_EQ(std::get<std::int16_t>(host.events[2].args[0]), 66) << "a zeroed KeyAscii swallows nothing";
}

// A name in the wrong case or with extra letters raises nothing and causes no error. The exact
// names then show that the same calls do work.
TEST_F(ButtonFixture, FireEventMatchesNamesExactly) {
  const std::array<EventValue, 2> key{std::int16_t{32}, std::int16_t{0}};
  button.FireEvent("click", {});
  button.FireEvent("Clicked", {});
  button.FireEvent("keydown", key);
  EXPECT_TRUE(host.events.empty());
  button.FireEvent("KeyUp", key);
  button.FireEvent("Resize", {});
  button.FireEvent("Click", {});
  EXPECT_EQ(Ids(host), (std::vector<ButtonEventId>{EventKeyUp, EventResize, EventClick}));
}

// The space key raises its three key events but no Click, while the access key raises Click
// without any key event. Keyboard input therefore does not pass through the mouse path that
// changes mode and value.
TEST_F(ButtonFixture, KeysRaiseKeyEventsOnlyAndAccessKeyRaisesClickOnly) {
  button.OnKeyDown(32, 0);
  button.OnKeyPress(32);
  button.OnKeyUp(32, 0);
  EXPECT_EQ(Ids(host), (std::vector<ButtonEventId>{EventKeyDown, EventKeyPress, EventKeyUp}));
  EXPECT_EQ(host.Count("refresh"), 0) << "keys never repaint";
  host.Clear();
  button.OnAccessKeyPress();
  EXPECT_EQ(Ids(host), (std::vector<ButtonEventId>{EventClick}));
}

// With user mode off there is no timer to wait for, so one move is enough for Over. It also means
// that no tick reports the pointer leaving: changing the host's answer alone raises no MouseExit,
// and Over stays.
TEST_F(ButtonFixture, DesignerNeverStartsTheTimer) {
  host.userMode = false;
  button.OnMouseMove(0, 0, 10, 10);
  EXPECT_FALSE(host.timerEnabled);
  EXPECT_EQ(button.CurrentMode(), ModeOver) << "the first move already draws Over";
  host.PointerOnButton(false);
  EXPECT_EQ(host.Count(EventMouseExit), 0);
  EXPECT_EQ(button.CurrentMode(), ModeOver) << "keeps Over after the pointer leaves";
}

// A host that cannot tell its user mode is treated like one that says false, so the timer stays
// off.
TEST_F(ButtonFixture, UnreadableUserModeCountsAsDesigner) {
  host.userMode = std::nullopt;
  button.OnMouseMove(0, 0, 10, 10);
  EXPECT_FALSE(host.timerEnabled);
}

// Focus and default display write the same flag, and the latest notification wins: focus sets it,
// a default display of false clears it, one of true sets it, and losing focus clears it again.
TEST_F(ButtonFixture, HasFocusFollowsTheLastOfFocusAndDefaultDisplay) {
  button.OnGotFocus();
  EXPECT_TRUE(button.HasFocus());
  host.displayAsDefault = false;
  button.OnAmbientChanged("DisplayAsDefault");
  EXPECT_FALSE(button.HasFocus());
  host.displayAsDefault = true;
  // The host's property is already true here, but the button does not look at it until the exact
  // name is announced further down.
  button.OnAmbientChanged("displayasdefault");  // names compare exactly
  button.OnAmbientChanged("BackColor");
  EXPECT_FALSE(button.HasFocus());
  // One repaint from gaining focus and one from the first DisplayAsDefault; the two notifications
  // after them add none.
  EXPECT_EQ(host.Count("refresh"), 2) << "other ambient changes do not repaint";
  button.OnAmbientChanged("DisplayAsDefault");
  EXPECT_TRUE(button.HasFocus());
  button.OnLostFocus();
  EXPECT_FALSE(button.HasFocus());
}

// The host's log keeps calls and events in one sequence, which makes the order testable: handlers
// of the resize event run after the button was redrawn at its new size.
TEST_F(ButtonFixture, ResizeRepaintsBeforeItsEvent) {
  host.SetWidth(1500);
  const std::vector<std::string> expected{"resize", "refresh", "event 10"};
  EXPECT_EQ(host.log, expected);
  host.Clear();
  // 1501 / 15 is 100.07, still 100 whole pixels, so neither a repaint nor an event follows.
  host.SetWidth(1501);  // same 100 pixels: no resize
  EXPECT_TRUE(host.log.empty());
}

}  // namespace
}  // namespace orvanta::testing
