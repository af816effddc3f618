#pragma once
// Windows that belong to the main window (the installation prompt, the course
// dialog). Each is a transient window of its owner: every window system keeps
// it above the owner, and one that places windows itself (a Wayland
// compositor, which ignores a client's positions and "stay on top") places it
// over the owner. Only the window system link is made, not a widget parent,
// so disabling the owner leaves the owned window enabled.
#include <QWidget>
#include <functional>

namespace orvanta {

// Shows `window` above `owner` and gives it the keyboard. While `owner` is not
// on the screen yet, the showing waits until it is: a window mapped before its
// owner would be covered by it. `shown` runs once the window is shown. A null
// owner shows the window on its own at once.
void ShowOwnedWindow(QWidget& window, QWidget* owner, std::function<void()> shown = {});

}  // namespace orvanta
