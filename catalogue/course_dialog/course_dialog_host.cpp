/*
 * Builds the course dialog on first demand and keeps it for later showings. Show calls Make while
 * dialog_ is null; Make loads the layout, then creates window, message box and dialog in that
 * order, as each refers to those before it.
 */
#include "catalogue/course_dialog/course_dialog_host.h"

#include "app/window/window_layout.h"
#include "catalogue/course_dialog/course_dialog.h"
#include "catalogue/course_dialog/course_dialog_window.h"
#include "platform/paths/program_path.h"
#include "platform/shell/qt_message_box.h"

namespace orvanta {

CourseDialogHost::CourseDialogHost(CourseDialogServices services) : services_(std::move(services)) {}

// Defined here because unique_ptr needs the complete types to delete them; dialog_ goes first,
// before the window and message box it uses.
CourseDialogHost::~CourseDialogHost() = default;

bool CourseDialogHost::Show() {
  if (!dialog_ && !Make()) return false;
  return dialog_->Show();
}

bool CourseDialogHost::Make() {
  try {
    const WindowLayout layout = LoadWindowLayout(
        NativePath(services_.programFolder, QStringLiteral("\\assets\\xzkc.layout")), &services_.pictures);
    window_ = std::make_unique<CourseDialogWindow>(layout);
  } catch (const LayoutError& error) {
    // Has no parent, as no window exists yet. dialog_ stays null, so the next Show tries again.
    QtMessageBox().ShowMessage(QStringLiteral("程序文件已损坏，无法打开选择课程窗口：\n%1").arg(error.what()));
    return false;
  }
  messages_ = std::make_unique<QtMessageBox>(window_.get());
  dialog_ = std::make_unique<CourseDialog>(
      CourseDialogPorts{
          .view = *window_,
          .main = services_.main,
          .messages = *messages_,
          .ReadCatalogue = [folder = services_.programFolder] { return ReadCatalogue(folder); },
          .WriteSettings = services_.WriteSettings,
          .playcue = services_.playcue,
      },
      window_->DesignChoice());
  window_->Attach(*dialog_);
  return true;
}

}  // namespace orvanta
