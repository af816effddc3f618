#pragma once

namespace orvanta {
// What the installation prompt needs from the window that hosts it. The Qt
// window implements this; tests fake it.

// The two option buttons, each naming one installer.
enum class InstallerOption { Option1, Option2 };

// The two commands.
enum class PromptButton { Install, Later };

class InstallPromptView {
 public:
  virtual ~InstallPromptView() = default;
  // Whether the check box `xtishi` ("下次不再提示") is checked.
  virtual bool IsDontRemindChecked() const = 0;
  virtual void HidePrompt() = 0;
};

}  // namespace orvanta
