#pragma once
// The Flash Player installation prompt `tishiform`: a 400 x 400 frameless
// window above all others and above the main window that owns it, without a
// task-bar entry, built from its layout table. It only hosts the prompt's
// behaviour (InstallPrompt).
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/shell/qt_message_box.h"
#include "windows/install_prompt/install_prompt.h"
#include "windows/layout/layout_widgets.h"

namespace orvanta {

// What the prompt uses of the rest of the program.
struct InstallPromptServices {
  QString lessonsFolder;  // the lesson tree, which holds the installers
  Shell& shell;
  Settings& settings;
  std::function<void(int16_t)> PlayCue;
  std::function<void()> EnableMain;
  std::function<void()> EndProgram;
  QWidget* owner = nullptr;  // the main window, which the prompt stays above
};

class InstallPromptWindow final : public QWidget, public InstallPromptView {
  Q_OBJECT
 public:
  // Throws LayoutError when the layout lacks one of the prompt's controls.
  InstallPromptWindow(const WindowLayout& layout, InstallPromptServices services);
  ~InstallPromptWindow() override;

  // Shows the prompt on top with `Option1` focused, once its owner is on the
  // screen; the window's load runs at the first showing only.
  void Open();

  const InstallPrompt& Prompt() const { return *prompt_; }
  const LayoutWidgets& Controls() const { return *controls_; }

  // InstallPromptView
  bool IsDontRemindChecked() const override;
  void HidePrompt() override { hide(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // A close by the window system (Alt+F4, the window menu) postpones, as
  // 暂不安装 does: hiding the prompt alone would leave the main window
  // disabled.
  void closeEvent(QCloseEvent* event) override;

 private:
  std::unique_ptr<LayoutWidgets> controls_;
  QtMessageBox messages_{this};
  std::unique_ptr<InstallPrompt> prompt_;
  QWidget* option1_ = nullptr;
  QWidget* option2_ = nullptr;
  QWidget* owner_ = nullptr;
  bool loaded_ = false;
};

}  // namespace orvanta
