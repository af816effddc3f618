/*
 * Plays the window, movie, dialogs, shell and messages of a LessonPlayer in one object, so that
 * calls to different ports share one log and their order can be checked. Setters also keep the
 * last value, and questions are answered from fields the test sets. Nothing is really shown,
 * opened or started.
 */
#include "tests/support/fake_main_window.h"

namespace orvanta {

// Fills the maps directly, not through the setters, so the log starts without entries for this.
FakeMainWindow::FakeMainWindow() {
  // Visibility as the window's layout sets it before its load.
  for (MainButton b : {MainButton::Course, MainButton::Introduction, MainButton::Exit, MainButton::FullText,
                       MainButton::LessonText, MainButton::Words})
    buttonVisible[b] = true;
  buttonVisible[MainButton::Previous] = false;
  buttonVisible[MainButton::Next] = false;
  for (SelectedPicture p : {SelectedPicture::FullText, SelectedPicture::LessonText, SelectedPicture::Words})
    pictureVisible[p] = false;
}

LessonPlayer FakeMainWindow::MakePlayer() {
  return LessonPlayer(MakePorts());
}

// The cue functions hold a pointer to this object, so it must stay in place and outlive any player
// made from the ports.
LessonPlayerPorts FakeMainWindow::MakePorts() {
  return LessonPlayerPorts{
      .lessonsFolder = kLessonsFolder,
      .window = *this,
      .movie = *this,
      .dialogs = *this,
      .shell = *this,
      .messages = *this,
      .settings = settings,
      .builtInHomePage = kBuiltInHomePage,
      .SwitchCuesOn = [this] { log << QStringLiteral("cues on"); },
      .PlayCue = [this](int16_t code) { log << QStringLiteral("cue %1").arg(code); },
  };
}

// The paths in the order they were set, repeats included; 6 is the length of "movie " with its
// blank.
QStringList FakeMainWindow::Movies() const {
  QStringList movies;
  for (const QString& entry : log)
    if (entry.startsWith(QStringLiteral("movie "))) movies << entry.mid(6);
  return movies;
}

void FakeMainWindow::SetButtonVisible(MainButton button, bool visible) {
  // The button appears as its enum number and the visibility as 1 or 0.
  log << QStringLiteral("button %1 %2").arg(static_cast<int>(button)).arg(visible);
  buttonVisible[button] = visible;
}

void FakeMainWindow::SetPictureVisible(SelectedPicture picture, bool visible) {
  log << QStringLiteral("picture %1 %2").arg(static_cast<int>(picture)).arg(visible);
  pictureVisible[picture] = visible;
}

void FakeMainWindow::SetTitle(const QString& text) {
  log << QStringLiteral("title ") + text;
  title = text;
}

// The one setter that leaves no log entry: a test must look in valueLabel.
void FakeMainWindow::SetValueLabel(ValueLabel label, const QString& text) {
  valueLabel[label] = text;
}

void FakeMainWindow::SetWindowEnabled(bool enabled) {
  log << QStringLiteral("enabled %1").arg(enabled);
  windowEnabled = enabled;
}

// Returns like any other call, so the caller's code after it still runs in a test.
void FakeMainWindow::EndProgram() {
  log << QStringLiteral("end");
  ended = true;
}

void FakeMainWindow::SetMovie(const QString& relativeBackslashPath) {
  log << QStringLiteral("movie ") + relativeBackslashPath;
  movie = relativeBackslashPath;
}

void FakeMainWindow::ReadAhead(const QStringList& relativeBackslashPaths) {
  // Joined by blanks for the log; a path with a blank in it can only be told apart in readAhead.
  log << QStringLiteral("read ahead ") + relativeBackslashPaths.join(QLatin1Char(' '));
  readAhead = relativeBackslashPaths;
}

// Answers at once with what the test chose.
bool FakeMainWindow::ShowCourseDialog() {
  log << QStringLiteral("course dialog");
  return hasCourseDialog;
}

bool FakeMainWindow::ShowInstallPrompt() {
  log << QStringLiteral("install prompt");
  return hasInstallPrompt;
}

// The attempt is logged even when the answer is false.
bool FakeMainWindow::OpenAddress(const QString& address) {
  log << QStringLiteral("open ") + address;
  return browserAvailable;
}

StartOutcome FakeMainWindow::StartProgram(const QString& nativePath) {
  log << QStringLiteral("start ") + nativePath;
  return startOutcome;
}

void FakeMainWindow::ShowMessage(const QString& text) {
  log << QStringLiteral("message ") + text;
}

}  // namespace orvanta
