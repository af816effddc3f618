#pragma once
// Hearing a phrase again in the main window: the page's sound read when a
// lesson-text, word or full-text page shows, the movie's position, the take
// output of listen and repeat, the line over the movie and the slow speed
// kept in the settings file, wired to the lesson player.
#include <QString>
#include <QTimer>
#include <optional>

#include "platform/media/page_phrases_reader.h"
#include "platform/voice/take_playback.h"
#include "services/lesson_tree/lesson_page.h"
#include "services/settings.h"
#include "windows/main/phrase_replay.h"

namespace orvanta {

class MainWindow;

class MainWindowPhrases {
 public:
  MainWindowPhrases(MainWindow& window, TakePlayback& playback, Settings& settings, QString lessonsFolder);

  PhraseReplay& Replay() { return replay_; }
  // The page the lesson player left on show after a command.
  void PageShown(const std::optional<LessonPage>& page);

 private:
  MainWindow& window_;
  QString lessonsFolder_;
  QTimer timer_;
  PagePhrasesReader reader_;
  QString movie_;  // the native path of the page whose sound is read
  PhraseReplay replay_;
};

}  // namespace orvanta
