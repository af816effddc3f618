#pragma once
// What the lesson player needs from the main window that hosts it, and what
// the course dialog needs of the lesson player. The Qt window and the player
// implement these; tests fake them.
#include <QString>
#include <QStringList>

#include "services/lesson_tree/lesson_settings.h"

namespace orvanta {

// The eight commands of the main window.
enum class MainButton { Course, Introduction, Exit, FullText, LessonText, Words, Previous, Next };

// The selected pictures that stand in for the active mode's button.
enum class SelectedPicture { FullText, LessonText, Words };

// The hidden labels that keep the values read at start-up.
enum class ValueLabel { Setup, WordPages, CourseFolder, TextPages };

class MovieSink {
 public:
  virtual ~MovieSink() = default;
  // Loads the movie at the program folder + `relativeBackslashPath` and plays
  // it from its start at once, replacing the one playing. The file is not
  // checked: a missing movie shows whatever the movie view shows for it.
  virtual void SetMovie(const QString& relativeBackslashPath) = 0;
  // Reads the movies at these paths into memory ahead of their turn, most
  // wanted first, and lets go of the ones read before that are not among
  // them. Paths that name no playable movie are passed over quietly.
  virtual void ReadAhead(const QStringList& relativeBackslashPaths) = 0;
};

class MainWindowView {
 public:
  virtual ~MainWindowView() = default;
  virtual void SetButtonVisible(MainButton button, bool visible) = 0;
  virtual void SetPictureVisible(SelectedPicture picture, bool visible) = 0;
  virtual void SetTitle(const QString& title) = 0;  // the label `tishilabel`
  virtual void SetValueLabel(ValueLabel label, const QString& text) = 0;
  virtual void SetWindowEnabled(bool enabled) = 0;
  // Ends the program at once: no further event runs, every window closes.
  virtual void EndProgram() = 0;
};

// The windows the main window opens modeless. Each returns whether it
// showed a window: the main window disables itself only then, so it never
// locks itself behind a window that is not there.
class DialogOpener {
 public:
  virtual ~DialogOpener() = default;
  virtual bool ShowCourseDialog() = 0;   // `xzkc`
  virtual bool ShowInstallPrompt() = 0;  // `tishiform`
};

// The main window as the course dialog sees it: the dialog changes its
// course, and enables it again when it closes. The lesson player implements
// this; the dialog's tests fake it.
class MainWindowLink {
 public:
  virtual ~MainWindowLink() = default;
  // Makes `course` the current course (its folder and page counts, its
  // title in `tishilabel`) and runs the full-text command on it.
  virtual void ChangeCourse(const CourseChoice& course) = 0;
  virtual void SetEnabled(bool enabled) = 0;
};

}  // namespace orvanta
