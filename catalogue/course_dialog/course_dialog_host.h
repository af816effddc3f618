#pragma once
// The course selection dialog of one run, made at its first showing from
// "\assets\xzkc.layout" and afterwards only shown and hidden.
#include <QString>
#include <functional>
#include <memory>

#include "catalogue/course_dialog/course_dialog_ports.h"

class QtMessageBox;

namespace orvanta {

class CourseDialog;
class CourseDialogWindow;
class PictureLoader;

struct CourseDialogServices {
  QString programFolder;  // native, without a trailing separator
  const PictureLoader& pictures;
  MainWindowLink& main;
  std::function<void(const QString& section, const SettingEntries& entries)> WriteSettings;
  std::function<void(int16_t code)> playcue;
};

class CourseDialogHost {
 public:
  explicit CourseDialogHost(CourseDialogServices services);
  ~CourseDialogHost();

  // Shows the dialog, making it first if need be. A layout that cannot be
  // loaded is told to the user, and nothing is shown: returns false.
  bool Show();

  // Null until the first successful showing.
  CourseDialogWindow* Window() const { return window_.get(); }
  CourseDialog* Dialog() const { return dialog_.get(); }

 private:
  bool Make();

  CourseDialogServices services_;
  std::unique_ptr<CourseDialogWindow> window_;
  std::unique_ptr<QtMessageBox> messages_;
  std::unique_ptr<CourseDialog> dialog_;
};

}  // namespace orvanta
