/*
 * Builds the dialog's window, message box and behaviour and wires them together, passing Show on
 * to the behaviour. Construction follows the member order in the class: the later parts hold
 * references to the window, and the pending choice starts from its labels.
 */
#include "windows/course_dialog/course_dialog_host.h"

#include "platform/shell/qt_message_box.h"
#include "windows/course_dialog/course_dialog.h"
#include "windows/course_dialog/course_dialog_window.h"

namespace orvanta {

CourseDialogHost::CourseDialogHost(const WindowLayout& layout, CourseDialogServices services)
    : window_(std::make_unique<CourseDialogWindow>(layout, services.owner)),
      messages_(std::make_unique<QtMessageBox>(window_.get())),
      dialog_(std::make_unique<CourseDialog>(
          CourseDialogPorts{
              .view = *window_,
              .main = services.main,
              .messages = *messages_,
              .ReadCatalogue =
                  [this, folder = services.lessonsFolder, helper = services.catalogueHelper](CatalogueReadDone done) {
                    // Keeping the returned handle ties the running read to this host's lifetime.
                    catalogueRead_ = StartCatalogueRead(folder, helper, std::move(done));
                  },
              .settings = services.settings,
              .PlayCue = std::move(services.PlayCue),
          },
          window_->DesignChoice())) {
  window_->Attach(*dialog_);
}

// Defaulted here, where the types behind the unique_ptr members are complete.
CourseDialogHost::~CourseDialogHost() = default;

bool CourseDialogHost::Show() {
  return dialog_->Show();
}

}  // namespace orvanta
