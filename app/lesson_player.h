#pragma once
// The main window's behaviour without a display: start-up, the three lesson
// modes, paging, and the commands that reach outside the window. It talks to
// the outside only through the ports it is given.
#include <QString>
#include <cstdint>
#include <functional>

#include "app/lesson_player_ports.h"
#include "app/lesson_player_state.h"
#include "platform/shell/message_box.h"
#include "platform/shell/shell.h"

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
  std::function<void(int16_t)> playcue;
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
  void chushiclick();

  // Resets the three mode buttons: hides their selected pictures and shows
  // the buttons.
  void yincang();

  // The dialogs enable the window again when they close.
  void SetEnabled(bool enabled);
  bool IsEnabled() const { return enabled_; }

  // The course title shown in `tishilabel`.
  void SetTitle(const QString& title);

  ProgramState& State() { return state_; }
  const ProgramState& State() const { return state_; }

 private:
  void kechengbtn_Click();
  void shiyuebtn_Click();
  void exitbtn_Click();
  void quanwenbtn_Click();
  void kewenbtn_Click();
  void cizubtn_Click();
  void prebtn_Click();
  void nextbtn_Click();

  void SelectMode(MainButton button, SelectedPicture picture);
  void PlayModeMovie(const QString& moviePath);
  void StartPaging(const QString& pageFolder, int16_t pageCount);
  void PlayCurrentPage();
  QString CoursePath(const QString& rest) const;

  LessonPlayerPorts ports_;
  ProgramState state_;
  bool enabled_ = true;
  bool ended_ = false;
};
