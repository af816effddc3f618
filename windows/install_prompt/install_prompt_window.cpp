/*
 * Builds the prompt's widgets from the layout and turns clicks, focus changes and close events
 * into calls on InstallPrompt. That object calls back through InstallPromptView to read the check
 * box and to hide the window.
 */
#include "windows/install_prompt/install_prompt_window.h"

#include <QCheckBox>
#include <QCloseEvent>

#include "button/qt/button_widget.h"
#include "windows/layout/owned_window.h"

namespace orvanta {

// A tool window has no task-bar entry yet takes the keyboard focus.
InstallPromptWindow::InstallPromptWindow(const WindowLayout& layout, InstallPromptServices services)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint), owner_(services.owner) {
  ApplyWindowFrame(this, layout);
  controls_ = std::make_unique<LayoutWidgets>(layout, this);
  option1_ = controls_->Widget("Option1");
  option2_ = controls_->Widget("Option2");
  // As gives null for a widget of another type, and IsDontRemindChecked uses its result without a
  // test, so a wrong kind is refused here.
  if (!controls_->As<QCheckBox>("xtishi")) throw LayoutError("tishiform: xtishi is not a check box");
  prompt_ = std::make_unique<InstallPrompt>(InstallPromptPorts{
      .lessonsFolder = services.lessonsFolder,
      .view = *this,
      .shell = services.shell,
      .messages = messages_,
      .settings = services.settings,
      .PlayCue = std::move(services.PlayCue),
      .EnableMain = std::move(services.EnableMain),
      .EndProgram = std::move(services.EndProgram),
  });
  // The filters go in after prompt_ is made, because eventFilter calls it.
  option1_->installEventFilter(this);
  option2_->installEventFilter(this);
  connect(controls_->Button("setupbtn"), &ButtonWidget::clicked, this,
          [this] { prompt_->Click(PromptButton::Install); });
  connect(controls_->Button("yihoubtn"), &ButtonWidget::clicked, this, [this] { prompt_->Click(PromptButton::Later); });
}

InstallPromptWindow::~InstallPromptWindow() = default;

void InstallPromptWindow::Open() {
  // Load runs before the showing, so an installer is chosen even before Option1 receives the
  // focus.
  if (!loaded_) {
    prompt_->Load();
    loaded_ = true;
  }
  ShowOwnedWindow(*this, owner_, [this] { option1_->setFocus(Qt::TabFocusReason); });
}

bool InstallPromptWindow::IsDontRemindChecked() const {
  return controls_->As<QCheckBox>("xtishi")->isChecked();
}

void InstallPromptWindow::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps Qt from closing the window itself; Later hides it through HidePrompt.
  event->ignore();
  prompt_->CloseRequested();
}

bool InstallPromptWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (watched == option1_) prompt_->OptionGotFocus(InstallerOption::Option1);
    if (watched == option2_) prompt_->OptionGotFocus(InstallerOption::Option2);
  }
  // The focus event is only watched and goes on to the option button, which still needs it.
  return QWidget::eventFilter(watched, event);
}

}  // namespace orvanta
