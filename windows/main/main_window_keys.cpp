/*
 * Joins key presses to what the main window can do. The constructor gives keys_ two conditions to
 * ask about, fills it with the commands and only then puts filter_ on the application, so no key
 * arrives before its command is registered. Each command is a small lambda that calls the player,
 * the window, the take recorder or the phrase replay when it is run.
 */
#include "windows/main/main_window_keys.h"

#include <QApplication>

#include "platform/movie/movie_view.h"
#include "windows/main/key_commands.h"
#include "windows/main/lesson_player.h"
#include "windows/main/listen_and_repeat.h"
#include "windows/main/main_window.h"
#include "windows/main/phrase_replay.h"

namespace orvanta {

// The lambdas keep references, so the player, window, listen and phrases must outlive this object.
// keys_ is declared before filter_, which is built with it.
MainWindowKeys::MainWindowKeys(LessonPlayer& player, MainWindow& window, ListenAndRepeat& listen, PhraseReplay& phrases,
                               std::function<bool()> takeOffer)
    : keys_({
          .WindowEnabled = [&player] { return player.IsEnabled(); },
          .PageLoading = [&window] { return window.Movie().IsLoading(); },
      }),
      filter_(keys_, [&window](const QWidget* topLevel) { return window.OwnsTopLevel(topLevel); }) {
  RegisterKeyCommands(keys_,
                      {
                          .ButtonVisible = [&window](MainButton button) { return window.IsButtonShown(button); },
                          .Click = [&player](MainButton button) { player.Click(button); },
                          .FullScreen = [&window] { return window.IsMovieFullScreen(); },
                          .SetFullScreen = [&window](bool on) { window.SetMovieFullScreen(on); },
                          .TakeOffer = std::move(takeOffer),
                          .Record = [&listen] { return listen.Record(); },
                          .PlayTakeAgain = [&listen] { return listen.PlayAgain(); },
                          .Phrase = [&phrases](PhraseKey key) { return phrases.Press(key); },
                          .StopPhrase = [&phrases] { return phrases.Stop(); },
                      },
                      window.Movie());
  QCoreApplication::instance()->installEventFilter(&filter_);
}

// Takes the filter off while keys_ still exists; the members go only after this body.
MainWindowKeys::~MainWindowKeys() {
  QCoreApplication::instance()->removeEventFilter(&filter_);
}

}  // namespace orvanta
