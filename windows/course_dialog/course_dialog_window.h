#pragma once
// The course selection dialog `xzkc`: a frameless 400 x 600 window made from
// its layout table, with no task-bar entry, above the main window that owns
// it. It only shows what the dialog's
// behaviour decides and passes on the clicks of the list and the buttons.
#include <QWidget>
#include <memory>

#include "windows/course_dialog/course_dialog_ports.h"
#include "windows/layout/layout_widgets.h"

namespace orvanta {

class CourseDialog;
class CourseList;

class CourseDialogWindow final : public QWidget, public CourseDialogView {
  Q_OBJECT
 public:
  // Throws LayoutError when the layout lacks one of the dialog's controls.
  // `owner` is the main window; without one the dialog stands on its own.
  explicit CourseDialogWindow(const WindowLayout& layout, QWidget* owner = nullptr);
  ~CourseDialogWindow() override;

  // Sends the clicks of the list, OK and Cancel to `dialog`.
  void Attach(CourseDialog& dialog);

  // The pending choice the layout starts with: the texts of `Label1`,
  // `wenjianjia`, `kewen` and `danci`.
  CourseRecord DesignChoice() const;

  CourseList& List() const { return *list_; }
  const LayoutWidgets& Controls() const { return *controls_; }

  // CourseDialogView
  void AddCourses(const QList<CourseRecord>& courses) override;
  void ShowPendingChoice(const CourseRecord& choice) override;
  void ShowReading(bool reading) override;
  void ShowWindow() override;
  void HideWindow() override;

 protected:
  // Only OK and Cancel close the dialog: they enable the main window again,
  // which a close by the window system (Alt+F4) would leave disabled.
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* owner_ = nullptr;
  CourseList* list_ = nullptr;
  std::unique_ptr<LayoutWidgets> controls_;
  bool shownBefore_ = false;
};

}  // namespace orvanta
