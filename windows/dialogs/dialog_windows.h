#pragma once
// The windows the main window opens: the course dialog and the installation
// prompt, each made from its layout at its first showing and centred over
// the main window whenever it shows.
#include <QWidget>

#include "windows/course_dialog/course_dialog_host.h"
#include "windows/install_prompt/install_prompt_window.h"
#include "windows/layout/lazy_window.h"
#include "windows/main/lesson_player_ports.h"

namespace orvanta {

class DialogWindows final : public DialogOpener {
 public:
  DialogWindows(const LayoutSource& layouts, const QWidget& mainWindow,
                LazyWindow<CourseDialogHost>::Maker makeCourseDialog,
                LazyWindow<InstallPromptWindow>::Maker makeInstallPrompt);

  bool ShowCourseDialog() override;
  bool ShowInstallPrompt() override;

 private:
  const QWidget& mainWindow_;
  LazyWindow<CourseDialogHost> courseDialog_;
  LazyWindow<InstallPromptWindow> installPrompt_;
};

}  // namespace orvanta
