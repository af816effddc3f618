#pragma once
// The course selection dialog of one run: its window, made from the layout
// `xzkc`, its behaviour, and the message box they share.
#include <QString>
#include <functional>
#include <memory>

#include "catalogue/catalogue_helper.h"
#include "windows/course_dialog/course_dialog_ports.h"
#include "windows/layout/window_layout.h"

class QWidget;

namespace orvanta {

class CourseDialog;
class CourseDialogWindow;
class QtMessageBox;

struct CourseDialogServices {
  QString lessonsFolder;  // the lesson tree: native, without a trailing separator
  MainWindowLink& main;
  Settings& settings;
  std::function<void(int16_t code)> PlayCue;
  CatalogueHelper catalogueHelper = HelperBesideProgram();
  QWidget* owner = nullptr;  // the main window, which the dialog stays above
};

class CourseDialogHost {
 public:
  // Throws LayoutError when the layout lacks one of the dialog's controls.
  CourseDialogHost(const WindowLayout& layout, CourseDialogServices services);
  ~CourseDialogHost();

  // Shows the dialog; the first showing starts reading the catalogue into
  // the list.
  bool Show();

  CourseDialogWindow& Window() const { return *window_; }
  CourseDialog& Dialog() const { return *dialog_; }

 private:
  std::unique_ptr<CourseDialogWindow> window_;
  std::unique_ptr<QtMessageBox> messages_;
  std::unique_ptr<CourseDialog> dialog_;
  // The catalogue read, once started. Declared last, so that a read still
  // running ends before the dialog it reports to is destroyed.
  std::unique_ptr<CatalogueHelperProcess> catalogueRead_;
};

}  // namespace orvanta
