// Orvanta: builds the services and the three windows and wires them together.
#include <QApplication>
#include <cstdio>
#include <functional>

#include "button/qt/picture_file_loader.h"
#include "platform/fonts/font_substitution.h"
#include "platform/movie/engine_switches.h"
#include "platform/shell/desktop_shell.h"
#include "platform/shell/qt_message_box.h"
#include "platform/sound/canberra_sound_player.h"
#include "platform/termination/termination_signals.h"
#include "services/command_line.h"
#include "services/lesson_tree/page_count.h"
#include "services/place_journal.h"
#include "services/settings_location.h"
#include "services/settings_store.h"
#include "services/sound_cues.h"
#include "windows/dialogs/dialog_windows.h"
#include "windows/layout/lazy_window.h"
#include "windows/main/lesson_player.h"
#include "windows/main/lesson_player_config.h"
#include "windows/main/main_window.h"
#include "windows/main/main_window_intonation.h"
#include "windows/main/main_window_keys.h"
#include "windows/main/main_window_listen.h"
#include "windows/main/main_window_phrases.h"
#include "windows/study/main_window_study.h"

namespace orvanta {
namespace {

QStringList ArgumentsOf(int argc, char* argv[]) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

// Help, the version and a refused command line are answered before any
// window exists, so they work without a display.
int Answer(const CommandLine& commandLine) {
  const bool refused = commandLine.action == CommandLine::Action::Refuse;
  std::fputs(commandLine.text.toLocal8Bit().constData(), refused ? stderr : stdout);
  return refused ? kUsageExitCode : 0;
}

// The program folder holds the program, its player and its artwork; the
// lessons folder the lesson tree: movies, catalogue, cues, the introductory
// program and the installers. They differ when --content names a tree.
// `endingSignal` tells the signal that ended the run, 0 for none.
int Run(QApplication& app, const CommandLine& commandLine, int& endingSignal) {
  InstallFontSubstitutions();
  const QString programFolder = QCoreApplication::applicationDirPath();
  const bool ownLessons = commandLine.contentFolder.isEmpty();
  const QString lessonsFolder = ownLessons ? programFolder : commandLine.contentFolder;

  const QString settingsFile =
      SettingsLocation(lessonsFolder, SettingsLocation::UserConfigFolder(), ownLessons).SettingsFile();
  SettingsStore settings(settingsFile);
  // The places a killed run kept reach the settings file before anything
  // reads it.
  PlaceJournal journal(settingsFile, settings);
  journal.MoveIntoSettings();
  CanberraSoundPlayer soundPlayer;
  SoundCues cues(lessonsFolder, soundPlayer);
  DesktopShell shell;
  PictureFileLoader pictures;
  const auto playCue = [&](int16_t code) { cues.PlayCue(code); };

  QtMessageBox startUpMessages;
  const std::unique_ptr<MainWindow> window = MakeWindowFromLayout<MainWindow>(
      {programFolder, pictures, startUpMessages}, QStringLiteral("main.layout"), QStringLiteral("启动"),
      [&](const WindowLayout& layout) { return std::make_unique<MainWindow>(programFolder, lessonsFolder, layout); });
  if (!window) return 1;
  QtMessageBox messages(window.get());

  // The dialogs act on the player, which opens them: they are made at their
  // first showing, when the player exists.
  std::unique_ptr<LessonPlayer> lessonPlayer;
  DialogWindows dialogs(
      {programFolder, pictures, messages}, *window,
      [&](const WindowLayout& layout) {
        return std::make_unique<CourseDialogHost>(layout, CourseDialogServices{.lessonsFolder = lessonsFolder,
                                                                               .main = *lessonPlayer,
                                                                               .settings = settings,
                                                                               .PlayCue = playCue,
                                                                               .owner = window.get()});
      },
      [&](const WindowLayout& layout) {
        return std::make_unique<InstallPromptWindow>(
            layout, InstallPromptServices{.lessonsFolder = lessonsFolder,
                                          .shell = shell,
                                          .settings = settings,
                                          .PlayCue = playCue,
                                          .EnableMain = [&] { lessonPlayer->SetEnabled(true); },
                                          .EndProgram = [&] { window->EndProgram(); },
                                          .owner = window.get()});
      });
  lessonPlayer = std::make_unique<LessonPlayer>(LessonPlayerPorts{
      .lessonsFolder = lessonsFolder,
      .window = *window,
      .movie = *window,
      .dialogs = dialogs,
      .shell = shell,
      .messages = messages,
      .settings = settings,
      .builtInHomePage = QString::fromUtf8(HomePageUrl),
      .SwitchCuesOn = [&] { cues.SoundOn = true; },
      .PlayCue = playCue,
  });
  LessonPlayer& player = *lessonPlayer;
  window->Attach(player);

  MainWindowStudy studyInWindow({
      .databaseFile = study::StudyDatabase::DefaultFile(),
      .settings = settings,
      .player = player,
      .window = *window,
  });
  ContinueOffer continueOffer({
      .view = *window,
      .settings = settings,
      .KeepPlace = [&](const LessonPage& page) { journal.Keep(page); },
  });
  MainWindowListen listen(player, *window);
  listen.SetTakeKept(std::bind_front(&MainWindowStudy::LogTake, &studyInWindow));
  MainWindowPhrases phrases(*window, listen.Playback(), settings, lessonsFolder);
  MainWindowIntonation intonation(*window, listen, phrases.Replay(),
                                  std::bind_front(&MainWindowStudy::LogTakePitch, &studyInWindow));
  player.SetListener({
      .CommandRuns =
          [&] {
            continueOffer.Withdraw();
            intonation.CommandRuns();
          },
      .PageShown =
          [&](const std::optional<LessonPage>& page, bool learnersPlace) {
            listen.PageShown(page);
            phrases.PageShown(page);
            if (!page || !learnersPlace) return;
            continueOffer.Remember(*page);
            studyInWindow.PageShown(*page);
          },
  });
  const auto takeOffer = [&] {
    const std::optional<LessonPage> place = continueOffer.Take();
    if (place) player.OpenPlace(*place);
    return place.has_value();
  };
  // A click on the offer alone of the pages due starts their review.
  window->SetOfferTaker([&] {
    if (!takeOffer()) studyInWindow.StartReview();
  });
  MainWindowKeys keys(player, *window, listen.Listen(), phrases.Replay(), takeOffer);
  studyInWindow.RegisterKeys(keys.Dispatch());

  player.Load();
  continueOffer.OfferFor(player.State().CourseFolder, PageCountFromText(player.State().TextPageCount),
                         PageCountFromText(player.State().WordPageCount));
  continueOffer.AddNote(studyInWindow.DueOffer());
  window->show();
  // Every clean end passes here: the exit command, the prompt's install
  // command, the last window closed, a termination signal and the session
  // manager's end of the session.
  QObject::connect(&app, &QCoreApplication::aboutToQuit, [&] {
    journal.MoveIntoSettings();
    studyInWindow.Finish();
  });
  // The session is about to end (logout, shutdown): the session manager
  // may end the program without a further word after this.
  QObject::connect(&app, &QGuiApplication::commitDataRequest, [&] { journal.MoveIntoSettings(); });
  // exit, not quit: quit first asks every window to close, and the course
  // dialog and the prompt refuse, so the program would run on.
  TerminationSignals termination([] { QCoreApplication::exit(0); });
  const int code = app.exec();
  endingSignal = termination.Received();
  return code;
}

}  // namespace
}  // namespace orvanta

int main(int argc, char* argv[]) {
  const orvanta::CommandLine commandLine =
      orvanta::ParseCommandLine(orvanta::ArgumentsOf(argc, argv), QStringLiteral(ORVANTA_VERSION));
  if (commandLine.action != orvanta::CommandLine::Action::Run) return orvanta::Answer(commandLine);
  orvanta::PrepareWebEngine();
  int endingSignal = 0;
  int code = 0;
  {
    QApplication app(argc, argv);
    code = orvanta::Run(app, commandLine, endingSignal);
  }
  // Saved and torn down: the process now ends as the signal would have
  // ended it, so that whoever sent it sees that it did.
  if (endingSignal != 0) orvanta::EndBySignal(endingSignal);
  return code;
}
