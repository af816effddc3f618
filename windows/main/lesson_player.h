#pragma once
// The main window's behaviour without a display: start-up, the three lesson
// modes, paging, and the commands that reach outside the window. It talks to
// the outside only through the ports it is given.
#include <QString>
#include <cstdint>
#include <functional>

#include "platform/shell/message_box.h"
#include "platform/shell/shell.h"
#include "windows/main/lesson_player_ports.h"
#include "windows/main/lesson_player_state.h"
#include "windows/main/page_place.h"

namespace orvanta {

struct LessonPlayerPorts {
  QString programFolder;  // native, without a trailing separator
  MainWindowView& window;
  MovieSink& movie;
  DialogOpener& dialogs;
  Shell& shell;
  MessageBoxService& messages;
  // ReadSetting(section, key, fallback) of the settings store.
  std::function<QString(const QString&, const QString&, const QString&)> ReadSetting;
  std::function<void()> SwitchCuesOn;  // sets SoundOn
  std::function<void(int16_t)> PlayCue;
};

// Who wants to know what the window does: every command that runs, and
// every place the learner's own commands show.
struct LessonPlayerListener {
  std::function<void()> CommandRuns;
  std::function<void(const PagePlace& place)> PlaceShown;
};

class LessonPlayer {
 public:
  // Throws std::invalid_argument when one of the functions is missing.
  explicit LessonPlayer(LessonPlayerPorts ports);

  // The window's load: cues on, intro movie, the current course from the
  // settings, and the installation prompt until it has been answered.
  void Load();

  // The Click of a command button. Ignored while the window is disabled and
  // after the program has been told to end.
  void Click(MainButton button);

  // Runs the full-text command exactly as a click would, click cue
  // included, even while the window is disabled (the course dialog calls it
  // before it enables the window again).
  void RunFullTextCommand();

  // Opens `place` as if the learner had paged there: its mode button
  // latched, the intro movie and then the page, the paging buttons as
  // paging there leaves them. A command of its own, with the click cue.
  void OpenPlace(const PagePlace& place);

  void SetListener(LessonPlayerListener listener) { listener_ = std::move(listener); }

  // Resets the three mode buttons: hides their selected pictures and shows
  // the buttons.
  void ResetModeButtons();

  // The dialogs enable the window again when they close.
  void SetEnabled(bool enabled);
  bool IsEnabled() const { return enabled_; }

  // The course title shown in `tishilabel`.
  void SetTitle(const QString& title);

  // Whether a lesson-text or word page is on show (not full text, not
  // before the first mode command).
  bool ShowsPage() const { return showsPage_; }

  ProgramState& State() { return state_; }
  const ProgramState& State() const { return state_; }

 private:
  void ChooseCourse();
  void StartIntroduction();
  void Exit();
  void FullText(bool learnersChoice);
  void LessonText();
  void Words();
  void PreviousPage();
  void NextPage();

  void SelectMode(MainButton button, SelectedPicture picture);
  void PlayModeMovie(const QString& moviePath);
  void StartPaging(const QString& pageFolder, int16_t pageCount);
  void PlayCurrentPage();
  // Hands the movie view the movies likely to play next.
  void ReadAhead(bool paging);
  void CommandRuns() const;
  void PlaceShown(LessonMode mode) const;

  LessonPlayerPorts ports_;
  ProgramState state_;
  LessonPlayerListener listener_;
  bool enabled_ = true;
  bool ended_ = false;
  bool showsPage_ = false;
};

}  // namespace orvanta
