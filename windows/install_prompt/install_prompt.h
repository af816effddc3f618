#pragma once
// The behaviour of the Flash Player installation prompt `tishiform`, with no
// display: which installer is chosen, and what install and later do. It
// talks to the outside only through the ports it is given.
#include <QString>
#include <cstdint>
#include <functional>

#include "platform/shell/message_box.h"
#include "platform/shell/shell.h"
#include "services/settings.h"
#include "windows/install_prompt/install_prompt_ports.h"

namespace orvanta {

struct InstallPromptPorts {
  QString lessonsFolder;  // the lesson tree: native, without a trailing separator
  InstallPromptView& view;
  Shell& shell;
  MessageBoxService& messages;
  Settings& settings;
  std::function<void(int16_t)> PlayCue;
  std::function<void()> EnableMain;  // enables the main window again
  std::function<void()> EndProgram;  // ends the program at once
};

class InstallPrompt {
 public:
  // Throws std::invalid_argument when one of the functions is missing.
  explicit InstallPrompt(InstallPromptPorts ports);

  // The window's load: the first installer is the choice.
  void Load();

  // An option button received the input focus: its installer becomes the
  // choice, whatever the option buttons' selected state says.
  void OptionGotFocus(InstallerOption option);

  // The Click of a command. Ignored once the program has been told to end.
  void Click(PromptButton button);

  // The window system asks to close the prompt: the same as Later, so the
  // main window is enabled again. Ignored once the program has been told to
  // end.
  void CloseRequested();

  // The file name of the chosen installer, at the top of the lesson tree.
  const QString& InstallerFile() const { return installerFile_; }

 private:
  void Install();
  void Later();
  void StoreAnswered();

  InstallPromptPorts ports_;
  QString installerFile_;
  bool ended_ = false;
};

}  // namespace orvanta
