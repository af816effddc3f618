#pragma once
// Hearing a phrase again in the main window: the page's sound read when a
// lesson-text, word or full-text page shows, the movie's position, the take
// output of listen and repeat, the line over the movie and the slow speed
// kept in the settings file, wired to the lesson player.
#include <QString>
#include <QTimer>

#include "platform/media/page_phrases_reader.h"
#include "platform/voice/take_playback.h"
#include "services/settings.h"
#include "windows/main/phrase_replay.h"

namespace orvanta {

class LessonPlayer;
class MainWindow;

class MainWindowPhrases {
 public:
  MainWindowPhrases(LessonPlayer& player, MainWindow& window, TakePlayback& playback, Settings& settings,
                    QString lessonsFolder);

  PhraseReplay& Replay() { return replay_; }
  // Every command of the lesson player passes here; the page it leaves on
  // show is known once it has run.
  void CommandRuns();

 private:
  void FollowPage();

  LessonPlayer& player_;
  MainWindow& window_;
  QString lessonsFolder_;
  QTimer timer_;
  PagePhrasesReader reader_;
  QString movie_;  // the native path of the page whose sound is read
  PhraseReplay replay_;
};

}  // namespace orvanta
