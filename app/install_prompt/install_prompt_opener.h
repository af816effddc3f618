#pragma once
// Opens the installation prompt for the main window. The prompt is made at
// its first showing, from "\assets\tishiform.layout", and afterwards only
// shown and hidden, so its controls keep their state.
#include <memory>

#include "app/install_prompt/tishiform.h"

class MessageBoxService;

namespace orvanta {

class PictureLoader;

class InstallPromptOpener {
 public:
  // `pictures` and `messages` must outlive the opener.
  InstallPromptOpener(TishiFormServices services, const PictureLoader& pictures, MessageBoxService& messages);
  ~InstallPromptOpener();

  // Shows the prompt. A prompt whose layout cannot be loaded is told in a
  // message and not shown: the result is false, so the main window stays
  // usable rather than locked behind a window that is not there.
  bool Show();

  TishiForm* Form() const { return form_.get(); }

 private:
  TishiFormServices services_;
  const PictureLoader& pictures_;
  MessageBoxService& messages_;
  std::unique_ptr<TishiForm> form_;
};

}  // namespace orvanta
