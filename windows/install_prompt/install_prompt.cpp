/*
 * Turns the prompt's events into actions through its ports. Focus on an option picks the installer
 * file name, and Install joins that name to the lessons folder and starts it. The name is empty
 * until Load or a focus event sets it, so one of them must come before Install.
 */
#include "windows/install_prompt/install_prompt.h"

#include <stdexcept>
#include <utility>

#include "platform/paths/program_path.h"
#include "services/lesson_tree/lesson_settings.h"
#include "services/lesson_tree/tree_names.h"
#include "services/sound_cues.h"

namespace orvanta {

namespace {

QString StartFailureMessage(StartOutcome outcome, const QString& path) {
  return outcome == StartOutcome::Missing
             ? QStringLiteral("无法安装 Flash Player：找不到安装程序“%1”。").arg(path)
             : QStringLiteral("无法安装 Flash Player：系统未能运行安装程序“%1”。").arg(path);
}

}  // namespace

InstallPrompt::InstallPrompt(InstallPromptPorts ports) : ports_(std::move(ports)) {
  // An empty std::function would otherwise throw only when called, in the middle of a click.
  if (!ports_.PlayCue || !ports_.EnableMain || !ports_.EndProgram)
    throw std::invalid_argument("InstallPrompt: PlayCue, EnableMain and EndProgram must all be given");
}

void InstallPrompt::Load() {
  installerFile_ = lesson_tree::kInstallers[0];
}

void InstallPrompt::OptionGotFocus(InstallerOption option) {
  installerFile_ = lesson_tree::kInstallers[option == InstallerOption::Option1 ? 0 : 1];
}

void InstallPrompt::Click(PromptButton button) {
  if (ended_) return;
  switch (button) {
    case PromptButton::Install:
      return Install();
    case PromptButton::Later:
      return Later();
  }
}

void InstallPrompt::CloseRequested() {
  Click(PromptButton::Later);
}

void InstallPrompt::Install() {
  ports_.PlayCue(kClickCue);
  // The folder has no trailing separator, so the backslash is put before the file name here.
  const QString path = orvanta::NativePath(ports_.lessonsFolder, QStringLiteral("\\") + installerFile_);
  const StartOutcome outcome = ports_.shell.StartProgram(path);
  if (outcome != StartOutcome::Started) {
    // Nothing is stored and the prompt stays open, so the user can pick the
    // other installer, postpone, or be asked again at the next start.
    ports_.messages.ShowMessage(StartFailureMessage(outcome, path));
    return;
  }
  // Stored before EndProgram, which ends the program at once.
  StoreAnswered();
  ports_.view.HidePrompt();
  ports_.EnableMain();
  // Set before EndProgram, so a click or close request that arrives while the program ends is
  // dropped by Click.
  ended_ = true;
  ports_.EndProgram();
}

void InstallPrompt::Later() {
  // Without the tick nothing is stored, and ended_ stays false, so the prompt still takes clicks
  // when shown again.
  if (ports_.view.IsDontRemindChecked()) StoreAnswered();
  ports_.view.HidePrompt();
  ports_.EnableMain();
}

void InstallPrompt::StoreAnswered() {
  WriteInstallAnswered(ports_.settings);
}

}  // namespace orvanta
