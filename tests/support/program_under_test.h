#pragma once
// The real program, started from a program folder of the test's own and
// driven as a user drives it: clicks on its buttons, Return on its message
// boxes, and what the screen shows. Every wait is bounded; the program and
// the processes it started are killed when the object goes.
#include <QElapsedTimer>
#include <QProcess>
#include <QRect>
#include <QString>
#include <memory>
#include <string_view>

#include "tests/support/picture_search.h"
#include "tests/support/temp_program_folder.h"
#include "tests/support/window_looks.h"
#include "tests/support/x_display.h"

namespace orvanta::e2e {

class WaylandCompositor;

// Time limits, generous enough for a sanitized build on a busy machine.
inline constexpr int kWindowTimeoutMs = 240000;      // launch to the window on the screen
inline constexpr int kFirstFrameTimeoutMs = 240000;  // launch to the intro movie playing
inline constexpr int kMovieTimeoutMs = 90000;        // a command to its movie playing
inline constexpr int kReactionTimeoutMs = 20000;     // a command to what it shows at once

// Waits until `done` holds, polling every `stepMs`; false once `timeoutMs` passed.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs, int stepMs = 50);

class ProgramUnderTest {
 public:
  // The program folder the build made (ORVANTA_PROGRAM_DIR of the test
  // environment).
  static QString BuiltProgramFolder();

  // A program folder with the built executable, its Ruffle, fonts, artwork,
  // sound cues and catalogue, the test movies (test_content.h) and no
  // settings file. ok() tells whether it could be made.
  explicit ProgramUnderTest(const QString& builtProgramFolder = BuiltProgramFolder());
  ~ProgramUnderTest();
  ProgramUnderTest(const ProgramUnderTest&) = delete;
  ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;

  bool ok() const { return error_.isEmpty(); }
  // What went wrong last, with the end of the program's own output.
  QString Error() const;

  // Before Start: the content the program finds.
  const TempProgramFolder& Folder() const { return folder_; }
  // "setting/system.ini", written in the settings file's code page (GBK).
  void WriteSettings(const QString& text) const;
  QByteArray SettingsBytes() const { return folder_.read("setting/system.ini"); }
  // The study records the program keeps (XDG_DATA_HOME is in the folder).
  QString StudyDatabaseFile() const { return folder_.file("user-data/orvanta/study.sqlite"); }
  // A shell script at `relative` in the program folder, made executable.
  void WriteScript(const QString& relative, const QString& script) const;
  // A command the program finds first on its PATH (a stand-in for
  // xdg-open, say). With `alone`, the PATH holds only such commands.
  void AddCommand(const QString& name, const QString& script, bool alone = false);
  // Command-line arguments, and variables set in the program's environment.
  void SetArguments(const QStringList& arguments) { arguments_ = arguments; }
  void SetEnvironment(const QString& name, const QString& value) { environment_.insert(name, value); }
  // The program drawn at a whole scale factor (QT_SCALE_FACTOR), as on a
  // high-density screen. Places in the window stay in the window's own
  // pixels: the harness turns them into screen pixels, and the window is
  // looked for at `scale` times its size.
  void SetScale(int scale);

  // Before Start: replaces the link to the built program's `folder`
  // ("assets", say) by a copy of its own, which the test may change.
  bool CopyFolder(const QString& folder);

  // Before Start: the program runs as a client of `compositor`
  // (QT_QPA_PLATFORM=wayland) instead of on the X display. The compositor
  // places its windows, so the main window is found by its picture.
  void UseWayland(const WaylandCompositor& compositor) { wayland_ = &compositor; }

  // Starts the program and waits until its window is on the screen, centred
  // (on a Wayland compositor: wherever the compositor put it). False with
  // Error() when it is not. Once the program has ended, it can be started
  // again in the same folder.
  bool Start();
  // Starts the program and returns once it runs, waiting for no window.
  bool Launch();

  // Milliseconds from the launch to the window on the screen, and to now.
  qint64 MsToWindow() const { return msToWindow_; }
  qint64 MsSinceLaunch() const { return launched_.elapsed(); }

  pid_t Pid() const { return static_cast<pid_t>(process_.processId()); }
  // The main window on the X display (none on a Wayland compositor).
  XWindow Window() const { return window_; }
  QRect WindowRect() const { return windowRect_; }

  // The test movie the movie area shows, or an empty string.
  QString MovieShowing() const;
  bool WaitForMovie(const QString& name, int timeoutMs = kMovieTimeoutMs);

  // A user's click on the button `name`: the pointer comes to the button in
  // two small moves (so its hover tracking runs), presses and releases, then
  // leaves for a bare spot of the window. Approach and PressAndLeave are the
  // two halves, for timing the click alone; Press and Leave split the second,
  // for timing what the click starts while the pointer still rests on the
  // button (xdotool's own click waits 100 ms after the release before it
  // ends, longer than a page turn takes). A press where the one before was,
  // within the double-click time, would be the second half of a double click,
  // which the buttons do not take as a click: Approach waits out that time
  // since the last Press on the same spot.
  bool Click(std::string_view name);
  bool Approach(std::string_view name);
  bool PressAndLeave();
  bool Press();
  bool Leave();

  // What the area of a button shows now.
  Look LookOf(std::string_view name) const;
  // What the area of any control shows now.
  QImage GrabControl(std::string_view name) const;
  // The window's background picture where the control lies.
  QImage BackgroundOf(std::string_view name) const;
  // Waits until the area of `name` shows (or does not show) the background.
  bool WaitUntilShown(std::string_view name, bool shown, int timeoutMs = kReactionTimeoutMs);

  // Visible windows of the program titled "Orvanta" besides the main window
  // (the message boxes).
  QList<XWindow> OtherWindows() const;
  bool WaitForOtherWindow(XWindow* window, int timeoutMs = kReactionTimeoutMs);
  // Gives `window` the keyboard and presses Return in it.
  bool PressReturn(XWindow window);
  // Gives `window` the keyboard and presses each key (xdotool key names:
  // "Right", "Next", "space", "F11"...) in turn.
  bool PressKeys(XWindow window, const QStringList& keys);
  // Gives `window` the keyboard and holds `key` down for `seconds`, so that
  // the key repeats.
  bool HoldKey(XWindow window, const QString& key, double seconds);
  // A click on the spot `inWindow` of the main window, the pointer resting
  // afterwards as after Click.
  bool ClickAt(const QPoint& inWindow);
  // Drags the main window by the spot `inWindow` over `offset` in a few
  // moves, the left button held; afterwards the window is looked for where
  // it went. False when it is not there.
  bool Drag(const QPoint& inWindow, const QPoint& offset);
  // The program's visible window of `size`, if there is one (the dialogs).
  std::optional<QRect> WindowOfSize(const QSize& size) const;

  bool Running() const { return process_.state() != QProcess::NotRunning; }
  // Waits until the program has ended by itself; false if it runs on.
  bool WaitForExit(int timeoutMs);
  QProcess::ExitStatus ExitStatus() const { return process_.exitStatus(); }
  int ExitCode() const { return process_.exitCode(); }

 private:
  bool Fail(const QString& why);
  bool WaitForCentredWindow();
  bool WaitForWindowOnCompositor();
  QPoint OnScreen(const QPoint& inWindow) const { return windowRect_.topLeft() + inWindow * scale_; }
  QRect OnScreen(const QRect& inWindow) const { return {OnScreen(inWindow.topLeft()), inWindow.size() * scale_}; }

  TempProgramFolder folder_;
  QString error_;
  std::unique_ptr<WindowLooks> looks_;
  QString pathPrefix_;
  QStringList arguments_;
  QProcessEnvironment environment_;
  bool commandsAlone_ = false;
  int scale_ = 1;
  const WaylandCompositor* wayland_ = nullptr;
  QProcess process_;
  QElapsedTimer launched_;
  qint64 msToWindow_ = -1;
  XWindow window_ = 0;
  QRect windowRect_;
  QPoint approached_;
  QPoint pressedAt_;
  QElapsedTimer sincePress_;
};

}  // namespace orvanta::e2e
