#pragma once
// The main window's behaviour without a display: start-up, the three lesson
// modes, paging, and the commands that reach outside the window. It talks to
// the outside only through the ports it is given.
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/shell/message_box.h"
#include "platform/shell/shell.h"
#include "services/lesson_tree/lesson_page.h"
#include "services/settings.h"
#include "windows/main/lesson_player_ports.h"
#include "windows/main/lesson_player_state.h"

namespace orvanta {

struct LessonPlayerPorts {
  QString lessonsFolder;  // the lesson tree: native, without a trailing separator
  MainWindowView& window;
  MovieSink& movie;
  DialogOpener& dialogs;
  Shell& shell;
  MessageBoxService& messages;
  const Settings& settings;
  // The address the exit command opens unless the settings file names
  // another; empty: none.
  QString builtInHomePage;
  std::function<void()> SwitchCuesOn;  // sets SoundOn
  std::function<void(int16_t)> PlayCue;
};

// Who wants to know what the window does: every command as it starts, and
// the page it leaves on show.
struct LessonPlayerListener {
  std::function<void()> CommandRuns;
  // After every command: the page on show (the full text is one; none
  // before the first mode command), and whether the command showed it at
  // the learner's choice. A course change's full text, a page turn at an
  // end, a dialog or the introduction shows no place of the learner's.
  std::function<void(const std::optional<LessonPage>& page, bool learnersPlace)> PageShown;
};

class LessonPlayer final : public MainWindowLink {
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
  // included, even while the window is disabled (a course change runs it
  // before the course dialog enables the window again).
  void RunFullTextCommand();

  // The course dialog's choice: the course, its title and its full text.
  void ChangeCourse(const CourseChoice& course) override;

  // Opens `page` of the course on show as if the learner had paged there:
  // its mode button latched, the intro movie and then the page, the paging
  // buttons as paging there leaves them. A command of its own, with the
  // click cue.
  void OpenPlace(const LessonPage& page);

  void SetListener(LessonPlayerListener listener) { listener_ = std::move(listener); }

  // Resets the three mode buttons: hides their selected pictures and shows
  // the buttons.
  void ResetModeButtons();

  // The dialogs enable the window again when they close.
  void SetEnabled(bool enabled) override;
  bool IsEnabled() const { return enabled_; }

  // The course title shown in `tishilabel`.
  void SetTitle(const QString& title);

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

  void SetCourse(const CourseChoice& course);
  void SelectMode(MainButton button, SelectedPicture picture);
  void PlayModeMovie(const QString& moviePath);
  void StartPaging(LessonMode mode, int16_t pageCount);
  void PlayCurrentPage();
  // Hands the movie view the movies likely to play next.
  void ReadAhead(bool paging);
  void CommandRuns() const;
  void RunCommand(MainButton button);
  // The command just run showed a place of the learner's choosing.
  void PlaceShown() { learnersPlace_ = true; }
  // The command has run: tells the listener the page it left on show.
  void CommandDone();
  std::optional<LessonPage> PageOnShow() const;

  LessonPlayerPorts ports_;
  ProgramState state_;
  LessonPlayerListener listener_;
  bool enabled_ = true;
  bool ended_ = false;
  bool showsPage_ = false;
  bool showsFullText_ = false;
  bool learnersPlace_ = false;
};

}  // namespace orvanta
