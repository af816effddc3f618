/*
 * Builds a program folder of the test's own from the built program, starts the program there and
 * drives it from outside through xdotool and screen pixels. The constructor lays out the folder;
 * settings, scripts, commands and scale must be set before Launch(), which turns them into the
 * process's environment. Start() then waits for the main window and keeps its place on the screen,
 * from which the later calls work out where controls lie. Failures are kept as a text that Error()
 * joins with the program's output.
 */
#include "tests/support/program_under_test.h"

#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QStringEncoder>
#include <QStyleHints>
#include <QThread>

#include "tests/support/process_tree.h"
#include "tests/support/test_content.h"
#include "tests/support/wayland_compositor.h"

namespace orvanta::e2e {
namespace {

constexpr QSize kWindowSize(800, 600);
// A spot of the movie area away from its centre, where the installation
// prompt and short message boxes (centred on the screen) never lie.
constexpr QPoint kMovieProbe(24 + 120, 24 + 280);
// Bare background between the bottom buttons, where the pointer rests.
constexpr QPoint kRestingSpot(440, 590);
// The share of the main window's bare background that shows when it comes
// up; the installation prompt may already cover its middle.
constexpr double kMainWindowShowing = 0.5;

// The program folder's shared parts, used where they are.
constexpr const char* kLinkedFolders[] = {"ruffle", "fonts", "assets", "music", "data"};
// Executables find the program folder through their own path, so they are
// hard links or copies, never symbolic links.
constexpr const char* kExecutables[] = {"orvanta", "orvanta-catalogue-reader"};

// A hard link cannot cross file systems; the copy serves when the test's folder lies on another
// one.
bool PlaceExecutable(const QString& from, const QString& to) {
  return ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0 || QFile::copy(from, to);
}

}  // namespace

// The condition is asked again after each sleep before the deadline counts, so a timeout of 0
// still asks once.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs, int stepMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QThread::msleep(stepMs);
  }
  return true;
}

// Empty when the variable is not set, which the constructor reports as a failure.
QString ProgramUnderTest::BuiltProgramFolder() {
  return qEnvironmentVariable("ORVANTA_PROGRAM_DIR");
}

ProgramUnderTest::ProgramUnderTest(const QString& builtProgramFolder) {
  // Absolute, so that the links made below lead there from anywhere.
  const QDir built(QDir(builtProgramFolder).absolutePath());
  if (builtProgramFolder.isEmpty() || !built.exists("orvanta")) {
    Fail("no built program in '" + builtProgramFolder + "' (ORVANTA_PROGRAM_DIR)");
    return;
  }
  for (const char* name : kExecutables) {
    // Only the main program is required, by the check above; another executable that was not built
    // is passed over.
    if (built.exists(name) && !PlaceExecutable(built.filePath(name), folder_.file(name))) {
      Fail(QStringLiteral("cannot place %1 in the test's program folder").arg(name));
      return;
    }
  }
  for (const char* name : kLinkedFolders) {
    if (!QFile::link(built.filePath(name), folder_.file(name))) {
      Fail(QStringLiteral("cannot link %1 into the test's program folder").arg(name));
      return;
    }
  }
  // The settings and movie folders are made here instead of linked, so what is written to them
  // stays out of the built program.
  QDir().mkpath(folder_.file("setting"));
  QString why;
  if (!WriteTestMovies(folder_.file("movie"), &why)) {
    Fail(why);
    return;
  }
  try {
    // Methods that measure controls or compare looks dereference looks_, which is set only here,
    // so they need a constructor that got this far.
    looks_ = std::make_unique<WindowLooks>(built.path());
  } catch (const LayoutError& error) {
    Fail(QStringLiteral("the main window's layout cannot be read: %1").arg(error.what()));
  }
}

ProgramUnderTest::~ProgramUnderTest() {
  if (!Running()) return;
  // The whole tree is killed, since ending the program alone could leave its helper processes
  // running.
  KillTree(Pid());
  process_.waitForFinished(10000);
}

QString ProgramUnderTest::Error() const {
  const QByteArray log = folder_.read("program.log");
  // Only the last 8000 bytes are shown, as a failure is most likely explained near the end of the
  // log.
  return error_ + (log.isEmpty() ? QString()
                                 : "\n--- the program's output (end) ---\n" + QString::fromLocal8Bit(log.right(8000)));
}

// Returning false lets a caller record the reason and fail in one statement.
bool ProgramUnderTest::Fail(const QString& why) {
  error_ = why;
  return false;
}

void ProgramUnderTest::WriteSettings(const QString& text) const {
  // The settings text is stored in GBK, unlike scripts, which are written as UTF-8.
  QStringEncoder gbk("GBK");
  folder_.write("setting/system.ini", gbk.encode(text));
}

void ProgramUnderTest::WriteScript(const QString& relative, const QString& script) const {
  folder_.write(relative, script.toUtf8());
  // The owner's execute permission is what lets the script be started by its name through PATH.
  QFile::setPermissions(folder_.file(relative),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
}

void ProgramUnderTest::AddCommand(const QString& name, const QString& script, bool alone) {
  WriteScript("commands/" + name, script);
  pathPrefix_ = folder_.file("commands");
  // Once one command has asked to be alone, it holds for all of them: PATH is then the commands
  // folder and nothing else.
  commandsAlone_ = commandsAlone_ || alone;
}

void ProgramUnderTest::SetScale(int scale) {
  // Kept as well as passed on, because the centred window is expected at 800 x 600 times this
  // factor.
  scale_ = scale;
  SetEnvironment("QT_SCALE_FACTOR", QString::number(scale));
}

bool ProgramUnderTest::CopyFolder(const QString& folder) {
  // The link is the only record of where the built folder lies, so its target is read before the
  // link is removed.
  const QDir built(QFileInfo(folder_.file(folder)).symLinkTarget());
  // The order matters: the link is removed only when the earlier checks passed. Removing a
  // symbolic link leaves the folder it points to untouched.
  if (!ok() || !built.exists() || !QFile::remove(folder_.file(folder)))
    return Fail("no linked folder " + folder + " to copy");
  // Only files are visited, and their folders are made on the way, so an empty folder is not
  // copied.
  QDirIterator files(built.path(), QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QString relative = folder + '/' + built.relativeFilePath(files.next());
    if (!QDir().mkpath(QFileInfo(folder_.file(relative)).path()) ||
        !QFile::copy(files.filePath(), folder_.file(relative)))
      return Fail("cannot copy " + relative + " into the test's program folder");
  }
  return true;
}

bool ProgramUnderTest::Launch() {
  if (!ok()) return false;
  window_ = 0;  // a program started again shows a window of its own
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
  // With the GPU off here and Qt Quick's software backend below, the pixels read from the screen
  // do not hang on the machine's graphics driver.
  env.insert("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
  env.insert("QT_QUICK_BACKEND", "software");
  // Turns off the leak report at exit in a build with AddressSanitizer; its other checks stay on.
  env.insert("ASAN_OPTIONS", "detect_leaks=0");
  // Only the commands the test gives open addresses.
  env.remove("BROWSER");
  env.remove("DEFAULT_BROWSER");
  if (!pathPrefix_.isEmpty()) env.insert("PATH", commandsAlone_ ? pathPrefix_ : pathPrefix_ + ':' + env.value("PATH"));
  // Without a sound server of the test's, cues go nowhere rather than to a
  // server started on the program's behalf.
  if (!env.contains("PULSE_SERVER")) env.insert("PULSE_SERVER", "unix:" + folder_.file("no-sound-server"));
  // A runtime folder of the session is kept if there is one. A new one must be open to its owner
  // alone, as the XDG rules demand.
  if (!env.contains("XDG_RUNTIME_DIR")) {
    QDir().mkpath(folder_.file("runtime"));
    QFile::setPermissions(folder_.file("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert("XDG_RUNTIME_DIR", folder_.file("runtime"));
  }
  // The study records of the test's own, in its folder.
  env.insert("XDG_DATA_HOME", folder_.file("user-data"));
  // The test's own variables come after the defaults above and so replace them; the compositor's
  // come last and have the final word.
  env.insert(environment_);
  if (wayland_) wayland_->AddClientEnvironment(env);
  process_.setProcessEnvironment(env);
  process_.setProgram(folder_.file("orvanta"));
  process_.setArguments(arguments_);
  process_.setWorkingDirectory(folder_.path());
  // Both output channels go into the one log file that Error() reads back.
  process_.setProcessChannelMode(QProcess::MergedChannels);
  process_.setStandardOutputFile(folder_.file("program.log"));
  // The pointer waits off the window, as a user's would, so no hover look or
  // tooltip is on the screen when the window comes up.
  if (!Xdotool({"mousemove", "0", "0"})) return Fail("xdotool cannot move the pointer");
  // The clock starts after the pointer has been moved, so the time to the window does not include
  // that xdotool run.
  launched_.start();
  process_.start();
  if (!process_.waitForStarted(kReactionTimeoutMs)) return Fail("the program did not start: " + process_.errorString());
  return true;
}

bool ProgramUnderTest::Start() {
  if (!Launch()) return false;
  if (!(wayland_ ? WaitForWindowOnCompositor() : WaitForCentredWindow())) return false;
  msToWindow_ = launched_.elapsed();
  return true;
}

bool ProgramUnderTest::WaitForCentredWindow() {
  const QSize size = kWindowSize * scale_;
  const QSize margin = ScreenRect().size() - size;
  // On a 1024 x 768 screen at scale 1 the margin is 224 x 168, so the window is expected 112
  // pixels from the left and 84 from the top.
  const QRect centred(ScreenRect().topLeft() + QPoint(margin.width() / 2, margin.height() / 2), size);
  if (!WaitUntil(
          [&] {
            // A program that has ended stops the wait at once instead of using up the timeout; the
            // second Running() check below turns that into the failure.
            if (!Running()) return true;
            for (XWindow window : VisibleWindows(Pid(), "Orvanta")) {
              // Title and exact place must both fit, so a window still on its way to the centre is
              // not taken yet.
              if (e2e::WindowRect(window) == centred) window_ = window;
            }
            return window_ != 0;
          },
          kWindowTimeoutMs, 10) ||
      !Running())
    return Fail(QStringLiteral("no %1 x %2 window titled \"Orvanta\" appeared at the centre of the screen")
                    .arg(size.width())
                    .arg(size.height()));
  windowRect_ = centred;
  return true;
}

// The window is known here only by where its picture shows; window_ stays 0.
bool ProgramUnderTest::WaitForWindowOnCompositor() {
  const WindowPicture main = looks_->Picture();
  const QRect output = wayland_->Output();
  if (!WaitUntil(
          [&] {
            if (!Running()) return true;
            const auto found = FindWindow(Grab(output), main, kMainWindowShowing);
            // FindWindow() counts from the corner of the grabbed image, so the output's own
            // position is added to get screen coordinates.
            if (found) windowRect_ = found->translated(output.topLeft());
            return found.has_value();
          },
          kWindowTimeoutMs, 200) ||
      !Running())
    return Fail("the main window's picture did not appear on the Wayland compositor's output");
  return true;
}

QString ProgramUnderTest::MovieShowing() const {
  // A single pixel decides: its colour tells which test movie is playing.
  return MovieOfColour(ScreenPixel(OnScreen(kMovieProbe)));
}

bool ProgramUnderTest::WaitForMovie(const QString& name, int timeoutMs) {
  return WaitUntil([&] { return MovieShowing() == name; }, timeoutMs);
}

bool ProgramUnderTest::Approach(std::string_view name) {
  approached_ = OnScreen(looks_->ControlRect(name).center());
  // Going by way of a point 3 pixels left and 1 up makes sure the pointer really moves onto the
  // control, even if it was already there; without motion no hover would be noticed.
  const QPoint near = approached_ - QPoint(3, 1);
  if (!Xdotool({"mousemove", QString::number(near.x()), QString::number(near.y()), "sleep", "0.05", "mousemove",
                QString::number(approached_.x()), QString::number(approached_.y()), "sleep", "0.05"}))
    return false;
  const int doubleClickMs = QGuiApplication::styleHints()->mouseDoubleClickInterval();
  // A second press on the same spot within the double-click time would count as a double click.
  // With an interval of 400 ms and 150 ms gone, the wait is 251 ms. Waiting here rather than in
  // Press() keeps the press itself prompt.
  if (sincePress_.isValid() && pressedAt_ == approached_ && sincePress_.elapsed() <= doubleClickMs)
    QThread::msleep(doubleClickMs + 1 - sincePress_.elapsed());
  return true;
}

bool ProgramUnderTest::PressAndLeave() {
  // The short pause lets the program handle the release before the pointer goes away.
  return Xdotool({"click", "1", "sleep", "0.05"}) && Leave();
}

bool ProgramUnderTest::Press() {
  // Needs an Approach() before it, since the press lands where the pointer is. Place and time are
  // kept for the next Approach() to compare.
  pressedAt_ = approached_;
  sincePress_.start();
  return Xdotool({"click", "--delay", "0", "1"});
}

bool ProgramUnderTest::Leave() {
  const QPoint rest = OnScreen(kRestingSpot);
  return Xdotool({"mousemove", QString::number(rest.x()), QString::number(rest.y())});
}

bool ProgramUnderTest::Click(std::string_view name) {
  return Approach(name) && PressAndLeave();
}

Look ProgramUnderTest::LookOf(std::string_view name) const {
  return looks_->LookOf(name, GrabControl(name));
}

QImage ProgramUnderTest::GrabControl(std::string_view name) const {
  return Grab(OnScreen(looks_->ControlRect(name)));
}

QImage ProgramUnderTest::BackgroundOf(std::string_view name) const {
  // What the control's area looks like with the control hidden, for comparison with GrabControl().
  return looks_->Background().copy(looks_->ControlRect(name));
}

bool ProgramUnderTest::WaitUntilShown(std::string_view name, bool shown, int timeoutMs) {
  // Any look other than the bare background counts as shown, so the same test also waits for a
  // control to vanish when `shown` is false.
  return WaitUntil([&] { return (LookOf(name) != Look::Background) == shown; }, timeoutMs);
}

QList<XWindow> ProgramUnderTest::OtherWindows() const {
  QList<XWindow> windows = VisibleWindows(Pid(), "Orvanta");
  // The main window carries the searched title too and is taken out by its id.
  windows.removeAll(window_);
  return windows;
}

bool ProgramUnderTest::WaitForOtherWindow(XWindow* window, int timeoutMs) {
  return WaitUntil(
      [&] {
        const QList<XWindow> others = OtherWindows();
        // The caller's variable is written only when a window was found; after a timeout it keeps
        // its old value.
        if (others.isEmpty()) return false;
        *window = others.first();
        return true;
      },
      timeoutMs, 200);
}

bool ProgramUnderTest::PressReturn(XWindow window) {
  return PressKeys(window, {"Return"});
}

bool ProgramUnderTest::PressKeys(XWindow window, const QStringList& keys) {
  // Keys go to the window with the focus, so it is focused first and given a moment; the pauses
  // between keys let each be handled on its own.
  QStringList commands{"windowfocus", QString::number(window), "sleep", "0.1"};
  for (const QString& key : keys)
    commands << "key" << key << "sleep"
             << "0.05";
  return Xdotool(commands);
}

bool ProgramUnderTest::HoldKey(XWindow window, const QString& key, double seconds) {
  // Press, pause and release are one xdotool run, so starting a second tool does not lengthen the
  // hold.
  return Xdotool({"windowfocus", QString::number(window), "sleep", "0.1", "keydown", key, "sleep",
                  QString::number(seconds), "keyup", key});
}

bool ProgramUnderTest::ClickAt(const QPoint& inWindow) {
  const QPoint at = OnScreen(inWindow);
  return Xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "sleep", "0.05"}) && PressAndLeave();
}

bool ProgramUnderTest::Drag(const QPoint& inWindow, const QPoint& offset) {
  const QPoint from = OnScreen(inWindow);
  QStringList commands{"mousemove", QString::number(from.x()), QString::number(from.y()), "sleep", "0.1", "mousedown",
                       "1"};
  constexpr int kSteps = 5;
  for (int step = 1; step <= kSteps; ++step) {
    // Intermediate steps give the program a run of motion events, as a hand would. An offset of
    // (100, 50) passes (20, 10), (40, 20) and so on, and the fifth step is the full offset.
    const QPoint at = from + offset * step / kSteps;
    commands << "sleep"
             << "0.05"
             << "mousemove" << QString::number(at.x()) << QString::number(at.y());
  }
  commands << "sleep"
           << "0.1"
           << "mouseup"
           << "1";
  if (!Xdotool(commands)) return Fail("xdotool could not drag");
  // The window must have moved by exactly the offset, and windowRect_ is changed only once it has,
  // so it keeps telling the real place.
  const QRect moved = windowRect_.translated(offset);
  if (!WaitUntil([&] { return e2e::WindowRect(window_) == moved; }, kReactionTimeoutMs))
    return Fail("the window did not follow the drag");
  windowRect_ = moved;
  return true;
}

std::optional<QRect> ProgramUnderTest::WindowOfSize(const QSize& size) const {
  for (XWindow window : VisibleWindows(Pid(), QString())) {
    const std::optional<QRect> rect = e2e::WindowRect(window);
    // A window whose rectangle cannot be had is passed over, and the first one of the right size
    // is taken.
    if (rect && rect->size() == size) return rect;
  }
  return std::nullopt;
}

bool ProgramUnderTest::WaitForExit(int timeoutMs) {
  // waitForFinished() returns false for a process that has already ended, so the state is asked
  // first.
  return process_.state() == QProcess::NotRunning || process_.waitForFinished(timeoutMs);
}

}  // namespace orvanta::e2e
