#pragma once
// Hands the keys of the main window to its key commands, whichever of its
// controls has the focus (the movie view included), before any control sees
// them. Keys of other windows (the dialogs, message boxes) pass untouched.
#include <QObject>
#include <functional>
#include <optional>

#include "windows/main/key_commands.h"

class QWidget;

namespace orvanta {

// The window's key for a Qt key code, or none.
std::optional<Key> KeyOf(int qtKey, bool shift = false);

class KeyFilter final : public QObject {
 public:
  // `ownWindow` tells whether a top-level widget is the main window or one of
  // its parts (the movie in full screen).
  KeyFilter(KeyCommands& keys, std::function<bool(const QWidget*)> ownWindow);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  KeyCommands& keys_;
  std::function<bool(const QWidget*)> ownWindow_;
};

}  // namespace orvanta
