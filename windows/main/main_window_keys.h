#pragma once
// The keyboard of the main window: the key commands wired to the lesson
// player and the window, and the filter that hands them the keys.
#include <functional>

#include "windows/main/key_commands.h"
#include "windows/main/key_filter.h"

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

 private:
  KeyCommands keys_;
  KeyFilter filter_;
};

}  // namespace orvanta
