/*
 * Handles the prompt that runs one of two installers or lets the user put it off. The option that
 * has focus decides installerFile_, which the setup command joins to the program folder and
 * starts. Only a successful start ends the program; postponing hides the prompt and hands the main
 * window back. Both paths record the answer through StoreAnswered, postponing only when the box is
 * ticked.
 */
#include "app/install_prompt/install_prompt.h"

#include <stdexcept>
#include <utility>

#include "app/sound_cues.h"
#include "platform/paths/program_path.h"

namespace {

const QString kFirstInstaller = QStringLiteral("flashplayer1.exe");
const QString kSecondInstaller = QStringLiteral("flashplayer2.exe");

QString StartFailureMessage(StartOutcome outcome, const QString& path) {
  return outcome == StartOutcome::Missing
             ? QStringLiteral("无法安装 Flash Player：找不到安装程序“%1”。").arg(path)
             : QStringLiteral("无法安装 Flash Player：系统未能运行安装程序“%1”。").arg(path);
}

}  // namespace

InstallPrompt::InstallPrompt(InstallPromptPorts ports) : ports_(std::move(ports)) {
  if (!ports_.WriteSetting || !ports_.playcue || !ports_.EnableMain || !ports_.EndProgram)
    throw std::invalid_argument("InstallPrompt: WriteSetting, playcue, EnableMain and EndProgram must all be given");
}

// Gives installerFile_ a value before any option has received focus, so a click on setup straight
// after loading starts flashplayer1.exe.
void InstallPrompt::Load() {
  installerFile_ = kFirstInstaller;
}

void InstallPrompt::OptionGotFocus(InstallerOption option) {
  installerFile_ = option == InstallerOption::Option1 ? kFirstInstaller : kSecondInstaller;
}

void InstallPrompt::Click(PromptButton button) {
  if (ended_) return;
  switch (button) {
    case PromptButton::setupbtn:
      return setupbtn_Click();
    case PromptButton::yihoubtn:
      return yihoubtn_Click();
  }
}

void InstallPrompt::setupbtn_Click() {
  ports_.playcue(kClickCue);
  const QString path = orvanta::NativePath(ports_.programFolder, QStringLiteral("\\") + installerFile_);
  const StartOutcome outcome = ports_.shell.StartProgram(path);
  if (outcome != StartOutcome::Started) {
    // Nothing is stored and the prompt stays open, so the user can pick the
    // other installer, postpone, or be asked again at the next start.
    ports_.messages.ShowMessage(StartFailureMessage(outcome, path));
    return;
  }
  StoreAnswered();
  ports_.view.HidePrompt();
  ports_.EnableMain();
  // Set before EndProgram, so a click that arrives while the program is closing is dropped by
  // Click. Postponing leaves it false, since the prompt may be shown again.
  ended_ = true;
  ports_.EndProgram();
}

void InstallPrompt::yihoubtn_Click() {
  if (ports_.view.IsXtishiChecked()) StoreAnswered();
  ports_.view.HidePrompt();
  ports_.EnableMain();
}

// LessonPlayer::Load reads this same section and key and asks only while the value is "fou", so
// storing "shi" stops the prompt at later starts.
void InstallPrompt::StoreAnswered() {
  ports_.WriteSetting(QStringLiteral("setup"), QStringLiteral("anzhuang"), QStringLiteral("shi"));
}
