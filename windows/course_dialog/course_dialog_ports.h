#pragma once
// What the course selection dialog's behaviour needs from the outside: its
// own window, the main window it changes, a message box, the catalogue, the
// settings file and the click cue. The Qt dialog and the lesson player
// implement these; tests fake them.
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "catalogue/read_catalogue.h"
#include "platform/shell/message_box.h"

namespace orvanta {

// The dialog window `xzkc`.
class CourseDialogView {
 public:
  virtual ~CourseDialogView() = default;
  // Appends one list row per course, in the order given, below the rows
  // already there.
  virtual void AddCourses(const QList<CourseRecord>& courses) = 0;
  // The pending choice: its title under the list (`Label1`), its folder and
  // page counts in the hidden labels `wenjianjia`, `kewen`, `danci`.
  virtual void ShowPendingChoice(const CourseRecord& choice) = 0;
  // While the catalogue is read: a busy pointer over the window, whose
  // buttons keep answering.
  virtual void ShowReading(bool reading) = 0;
  // Shows the window modeless, as it was when it was hidden.
  virtual void ShowWindow() = 0;
  virtual void HideWindow() = 0;
};

// The main window `main`, whose current course the dialog sets.
class MainWindowLink {
 public:
  virtual ~MainWindowLink() = default;
  // The globals CourseFolder, TextPageCount and WordPageCount.
  virtual void SetCurrentCourse(const QString& folder, const QString& textPages, const QString& wordPages) = 0;
  virtual void SetTitle(const QString& title) = 0;  // `tishilabel`
  virtual void RunFullTextCommand() = 0;            // the full-text command
  virtual void SetEnabled(bool enabled) = 0;
};

using SettingEntries = std::vector<std::pair<QString, QString>>;
using CatalogueReadDone = std::function<void(CatalogueReadResult)>;

struct CourseDialogPorts {
  CourseDialogView& view;
  MainWindowLink& main;
  MessageBoxService& messages;
  // Starts reading the catalogue; `done` gets the rows and the verdict when
  // the read has ended (from the event loop, or at once).
  std::function<void(CatalogueReadDone done)> ReadCatalogue;
  // Writes the keys of one section in one atomic update, in the given order.
  std::function<void(const QString& section, const SettingEntries& entries)> WriteSettings;
  std::function<void(int16_t code)> PlayCue;
};

}  // namespace orvanta
