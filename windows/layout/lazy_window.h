#pragma once
// Windows made from their layout tables in "\assets\". A layout that cannot be
// loaded, or lacks a control its window needs, is told to the user in one way
// for every window, naming the file and what is wrong.
#include <QString>
#include <functional>
#include <memory>

#include "platform/shell/message_box.h"
#include "windows/layout/window_layout.h"

namespace orvanta {

class PictureLoader;

// Where layouts come from, and who hears of a broken one.
struct LayoutSource {
  QString programFolder;  // native, without a trailing separator
  const PictureLoader& pictures;
  MessageBoxService& messages;
};

// Tells that the window for `purpose` ("启动", "打开选择课程窗口", ...) cannot be
// made because of `error`.
void TellBrokenLayout(MessageBoxService& messages, const QString& purpose, const LayoutError& error);

// Loads "\assets\<layoutFile>" and makes a window from it with `make`; null
// when the layout is broken, which has then been told.
template <class Window>
std::unique_ptr<Window> MakeWindowFromLayout(const LayoutSource& source, const QString& layoutFile,
                                             const QString& purpose,
                                             const std::function<std::unique_ptr<Window>(const WindowLayout&)>& make);

// A window made at its first showing and afterwards only shown and hidden,
// so its controls keep their state.
template <class Window>
class LazyWindow {
 public:
  using Maker = std::function<std::unique_ptr<Window>(const WindowLayout&)>;

  LazyWindow(LayoutSource source, QString layoutFile, QString purpose, Maker make)
      : source_(std::move(source)),
        layoutFile_(std::move(layoutFile)),
        purpose_(std::move(purpose)),
        make_(std::move(make)) {}

  // The window, made first if need be. Null when its layout is broken: that
  // is told, and the next call tries again, so the caller never waits on a
  // window that is not there.
  Window* Get() {
    if (!window_) window_ = MakeWindowFromLayout(source_, layoutFile_, purpose_, make_);
    return window_.get();
  }

  // The window if it has been made, else null.
  Window* Made() const { return window_.get(); }

 private:
  LayoutSource source_;
  QString layoutFile_;
  QString purpose_;
  Maker make_;
  std::unique_ptr<Window> window_;
};

// Loads the layout for MakeWindowFromLayout; throws LayoutError.
WindowLayout LoadAssetLayout(const LayoutSource& source, const QString& layoutFile);

template <class Window>
std::unique_ptr<Window> MakeWindowFromLayout(const LayoutSource& source, const QString& layoutFile,
                                             const QString& purpose,
                                             const std::function<std::unique_ptr<Window>(const WindowLayout&)>& make) {
  try {
    return make(LoadAssetLayout(source, layoutFile));
  } catch (const LayoutError& error) {
    TellBrokenLayout(source.messages, purpose, error);
    return nullptr;
  }
}

}  // namespace orvanta
