#pragma once
// What the course selection dialog's behaviour needs from the outside: its
// own window, the main window it changes, a message box, the catalogue, the
// settings file and the click cue. The Qt dialog implements the window;
// tests fake them.
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

#include "catalogue/read_catalogue.h"
#include "platform/shell/message_box.h"
#include "services/settings.h"
#include "windows/main/main_window_link.h"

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

using CatalogueReadDone = std::function<void(CatalogueReadResult)>;

struct CourseDialogPorts {
  CourseDialogView& view;
  MainWindowLink& main;
  MessageBoxService& messages;
  // Starts reading the catalogue; `done` gets the rows and the verdict when
  // the read has ended (from the event loop, or at once).
  std::function<void(CatalogueReadDone done)> ReadCatalogue;
  Settings& settings;
  std::function<void(int16_t code)> PlayCue;
};

}  // namespace orvanta
