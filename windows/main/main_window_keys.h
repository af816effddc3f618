#pragma once
// The keyboard of the main window: the key dispatch with the main window's
// key commands wired to the lesson player and the window, and the filter
// that hands it the keys. Other features register their commands with it.
#include <functional>

#include "windows/keys/key_dispatch.h"
#include "windows/keys/key_filter.h"

namespace orvanta {

class LessonPlayer;
class ListenAndRepeat;
class MainWindow;
class PhraseReplay;

class MainWindowKeys {
 public:
  // Takes the keys from the application until it goes.
  MainWindowKeys(LessonPlayer& player, MainWindow& window, ListenAndRepeat& listen, PhraseReplay& phrases,
                 std::function<bool()> takeOffer);
  ~MainWindowKeys();
  MainWindowKeys(const MainWindowKeys&) = delete;
  MainWindowKeys& operator=(const MainWindowKeys&) = delete;

  // Where the other features register their commands' handlers; their
  // handlers must outlive this.
  KeyDispatch& Dispatch() { return keys_; }

 private:
  KeyDispatch keys_;
  KeyFilter filter_;
};

}  // namespace orvanta
