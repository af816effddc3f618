/*
 * Creates the prompt form on the first Show and reuses it on later ones, reporting a broken layout
 * to the user instead of letting the exception out.
 */
#include "app/install_prompt/install_prompt_opener.h"

#include "platform/paths/program_path.h"
#include "platform/shell/message_box.h"

namespace orvanta {

InstallPromptOpener::InstallPromptOpener(TishiFormServices services, const PictureLoader& pictures,
                                         MessageBoxService& messages)
    : services_(std::move(services)), pictures_(pictures), messages_(messages) {}

InstallPromptOpener::~InstallPromptOpener() = default;

bool InstallPromptOpener::Show() {
  if (!form_) {
    try {
      const WindowLayout layout = LoadWindowLayout(
          NativePath(services_.programFolder, QStringLiteral("\\assets\\tishiform.layout")), &pictures_);
      // form_ is assigned only after both the layout and the form have been built. A LayoutError
      // therefore leaves it null, and the next Show tries again from the file.
      form_ = std::make_unique<TishiForm>(layout, services_);
    } catch (const LayoutError& error) {
      messages_.ShowMessage(QStringLiteral("程序文件已损坏，无法显示 Flash Player 安装提示：\n%1").arg(error.what()));
      return false;
    }
  }
  form_->Open();
  return true;
}

}  // namespace orvanta
