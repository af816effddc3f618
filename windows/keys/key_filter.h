#pragma once
// Hands the keys of the main window to the key dispatch, whichever of its
// controls has the focus (the movie view included), before any control sees
// them. Keys of other windows (the dialogs, message boxes) pass untouched.
#include <QObject>
#include <functional>

#include "windows/keys/key_dispatch.h"

class QWidget;

namespace orvanta {

class KeyFilter final : public QObject {
 public:
  // `ownWindow` tells whether a top-level widget is the main window or one of
  // its parts (the movie in full screen).
  KeyFilter(KeyDispatch& keys, std::function<bool(const QWidget*)> ownWindow);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  KeyDispatch& keys_;
  std::function<bool(const QWidget*)> ownWindow_;
};

}  // namespace orvanta
