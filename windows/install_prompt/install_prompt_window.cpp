#include "windows/install_prompt/install_prompt_window.h"

#include <QCheckBox>
#include <QEvent>
#include <QTimer>

#include "button/qt/button_widget.h"

namespace orvanta {

// A tool window has no task-bar entry yet takes the keyboard focus.
InstallPromptWindow::InstallPromptWindow(const WindowLayout& layout, InstallPromptServices services)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint) {
  ApplyWindowFrame(this, layout);
  controls_ = std::make_unique<LayoutWidgets>(layout, this);
  option1_ = controls_->Widget("Option1");
  option2_ = controls_->Widget("Option2");
  if (!controls_->As<QCheckBox>("xtishi")) throw LayoutError("tishiform: xtishi is not a check box");
  prompt_ = std::make_unique<InstallPrompt>(InstallPromptPorts{
      .programFolder = services.programFolder,
      .view = *this,
      .shell = services.shell,
      .messages = messages_,
      .WriteSetting = std::move(services.WriteSetting),
      .PlayCue = std::move(services.PlayCue),
      .EnableMain = std::move(services.EnableMain),
      .EndProgram = std::move(services.EndProgram),
  });
  option1_->installEventFilter(this);
  option2_->installEventFilter(this);
  connect(controls_->Button("setupbtn"), &ButtonWidget::clicked, this,
          [this] { prompt_->Click(PromptButton::Install); });
  connect(controls_->Button("yihoubtn"), &ButtonWidget::clicked, this, [this] { prompt_->Click(PromptButton::Later); });
}

InstallPromptWindow::~InstallPromptWindow() = default;

void InstallPromptWindow::Open() {
  if (!loaded_) {
    prompt_->Load();
    loaded_ = true;
  }
  show();
  raise();
  activateWindow();
  option1_->setFocus(Qt::TabFocusReason);
  // Windows shown after this one (the main window comes up right after its
  // load) would otherwise cover it where no window manager keeps it on top.
  QTimer::singleShot(0, this, [this] {
    if (!isVisible()) return;
    raise();
    activateWindow();
  });
}

bool InstallPromptWindow::IsDontRemindChecked() const {
  return controls_->As<QCheckBox>("xtishi")->isChecked();
}

bool InstallPromptWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (watched == option1_) prompt_->OptionGotFocus(InstallerOption::Option1);
    if (watched == option2_) prompt_->OptionGotFocus(InstallerOption::Option2);
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace orvanta
