/*
 * Opens the course dialog and the install prompt on request, each obtained through its lazy holder
 * and centred over the main window. Both methods return false when the holder yields no window,
 * and nothing is shown then.
 */
#include "windows/dialogs/dialog_windows.h"

#include "windows/course_dialog/course_dialog_window.h"
#include "windows/layout/window_place.h"

namespace orvanta {

DialogWindows::DialogWindows(const LayoutSource& layouts, const QWidget& mainWindow,
                             LazyWindow<CourseDialogHost>::Maker makeCourseDialog,
                             LazyWindow<InstallPromptWindow>::Maker makeInstallPrompt)
    : mainWindow_(mainWindow),
      courseDialog_(layouts, QStringLiteral("xzkc.layout"), QStringLiteral("打开选择课程窗口"),
                    std::move(makeCourseDialog)),
      installPrompt_(layouts, QStringLiteral("tishiform.layout"), QStringLiteral("显示 Flash Player 安装提示"),
                     std::move(makeInstallPrompt)) {}

bool DialogWindows::ShowCourseDialog() {
  CourseDialogHost* dialog = courseDialog_.Get();
  if (!dialog) return false;
  // Centring comes before showing, so the window appears in place, and is repeated at each call
  // because the main window may have moved.
  CentreOver(dialog->Window(), mainWindow_);
  return dialog->Show();
}

bool DialogWindows::ShowInstallPrompt() {
  InstallPromptWindow* prompt = installPrompt_.Get();
  if (!prompt) return false;
  CentreOver(*prompt, mainWindow_);
  prompt->Open();
  return true;
}

}  // namespace orvanta
