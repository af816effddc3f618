#include "windows/course_dialog/course_dialog_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <iterator>

#include "button/qt/button_widget.h"
#include "windows/course_dialog/course_dialog.h"
#include "windows/course_dialog/course_list.h"
#include "windows/layout/owned_window.h"

namespace orvanta {
namespace {

const char* const kPendingLabels[] = {"Label1", "wenjianjia", "kewen", "danci"};

}  // namespace

CourseDialogWindow::CourseDialogWindow(const WindowLayout& layout, QWidget* owner) : owner_(owner) {
  // A tool window has no task-bar entry.
  setWindowFlag(Qt::Tool);
  ApplyWindowFrame(this, layout);
  controls_ =
      std::make_unique<LayoutWidgets>(layout, this, [this](const ControlLayout& control, QWidget* parent) -> QWidget* {
        if (control.kind != "listview") return nullptr;
        list_ = new CourseList(parent);
        return list_;
      });
  if (!list_) throw LayoutError("the course dialog has no list");
  for (const char* name : kPendingLabels)
    if (!controls_->As<QLabel>(name)) throw LayoutError(std::string("the course dialog's ") + name + " is no label");
  // After the layout has sized the list: the title column takes its width.
  list_->AddColumns();
}

CourseDialogWindow::~CourseDialogWindow() = default;

void CourseDialogWindow::Attach(CourseDialog& dialog) {
  connect(list_, &CourseList::listClicked, this, [this, &dialog] {
    const std::optional<CourseRecord> selected = list_->SelectedCourse();
    dialog.ListClicked(selected ? &*selected : nullptr);
  });
  connect(controls_->Button("okbtn"), &ButtonWidget::clicked, this, [&dialog] { dialog.OkClicked(); });
  connect(controls_->Button("cancelbtn"), &ButtonWidget::clicked, this, [&dialog] { dialog.CancelClicked(); });
}

CourseRecord CourseDialogWindow::DesignChoice() const {
  auto text = [this](const char* name) { return controls_->As<QLabel>(name)->text(); };
  return {text("Label1"), text("wenjianjia"), text("kewen"), text("danci")};
}

void CourseDialogWindow::AddCourses(const QList<CourseRecord>& courses) {
  list_->AddCourses(courses);
}

void CourseDialogWindow::ShowPendingChoice(const CourseRecord& choice) {
  const QString texts[] = {choice.biaoti, choice.wenjianjia, choice.kewen, choice.danci};
  for (std::size_t i = 0; i < std::size(kPendingLabels); ++i)
    controls_->As<QLabel>(kPendingLabels[i])->setText(texts[i]);
}

void CourseDialogWindow::ShowReading(bool reading) {
  // The busy pointer with an arrow: the window still takes clicks. The
  // buttons keep their own pointer.
  if (reading) {
    setCursor(Qt::BusyCursor);
  } else {
    unsetCursor();
  }
}

void CourseDialogWindow::ShowWindow() {
  // At the first showing the first control in tab order takes the focus;
  // later showings keep the focus where it was.
  if (!shownBefore_) {
    shownBefore_ = true;
    if (QWidget* first = controls_->FirstInTabOrder()) first->setFocus();
  }
  ShowOwnedWindow(*this, owner_);
}

void CourseDialogWindow::HideWindow() {
  hide();
}

void CourseDialogWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
}

}  // namespace orvanta
