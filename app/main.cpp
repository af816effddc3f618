// Orvanta: builds the services and the three windows and wires them together.
#include <QApplication>
#include <cstdio>

#include "button/qt/picture_file_loader.h"
#include "platform/fonts/font_substitution.h"
#include "platform/movie/engine_switches.h"
#include "platform/shell/desktop_shell.h"
#include "platform/shell/qt_message_box.h"
#include "platform/sound/canberra_sound_player.h"
#include "platform/termination/termination_signals.h"
#include "services/command_line.h"
#include "services/place_journal.h"
#include "services/settings_location.h"
#include "services/settings_store.h"
#include "services/sound_cues.h"
#include "windows/course_dialog/course_dialog_host.h"
#include "windows/course_dialog/course_dialog_window.h"
#include "windows/course_dialog/lesson_player_link.h"
#include "windows/install_prompt/install_prompt_window.h"
#include "windows/layout/lazy_window.h"
#include "windows/layout/window_place.h"
#include "windows/main/lesson_player.h"
#include "windows/main/main_window.h"
#include "windows/main/main_window_keys.h"
#include "windows/main/main_window_listen.h"
#include "windows/main/page_count.h"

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
  const auto readSetting = [&](const QString& section, const QString& key, const QString& fallback) {
    return settings.ReadSetting(section, key, fallback);
  };

  QtMessageBox startUpMessages;
  const std::unique_ptr<MainWindow> window = MakeWindowFromLayout<MainWindow>(
      {programFolder, pictures, startUpMessages}, QStringLiteral("main.layout"), QStringLiteral("启动"),
      [&](const WindowLayout& layout) { return std::make_unique<MainWindow>(programFolder, lessonsFolder, layout); });
  if (!window) return 1;
  QtMessageBox messages(window.get());
  const LayoutSource layouts{programFolder, pictures, messages};

  LessonPlayer player({
      .programFolder = lessonsFolder,
      .window = *window,
      .movie = *window,
      .dialogs = *window,
      .shell = shell,
      .messages = messages,
      .ReadSetting = readSetting,
      .SwitchCuesOn = [&] { cues.SoundOn = true; },
      .PlayCue = playCue,
  });
  window->Attach(player);

  ContinueOffer continueOffer({
      .view = *window,
      .ReadSetting = readSetting,
      .KeepPlace = [&](const QString& folder, const QString& place) { journal.Keep(folder, place); },
  });
  MainWindowListen listen(player, *window, messages);
  player.SetListener({
      .CommandRuns =
          [&] {
            continueOffer.Withdraw();
            listen.CommandRuns();
          },
      .PlaceShown = [&](const PagePlace& place) { continueOffer.Remember(player.State().CourseFolder, place); },
  });
  const auto takeOffer = [&] {
    const std::optional<PagePlace> place = continueOffer.Take();
    if (place) player.OpenPlace(*place);
    return place.has_value();
  };
  window->SetOfferTaker(takeOffer);
  MainWindowKeys keys(player, *window, listen.Listen(), takeOffer);

  LazyWindow<InstallPromptWindow> installPrompt(
      layouts, QStringLiteral("tishiform.layout"), QStringLiteral("显示 Flash Player 安装提示"),
      [&](const WindowLayout& layout) {
        return std::make_unique<InstallPromptWindow>(
            layout, InstallPromptServices{
                        .programFolder = lessonsFolder,
                        .shell = shell,
                        .WriteSetting = [&](const QString& section, const QString& key,
                                            const QString& value) { settings.WriteSetting(section, key, value); },
                        .PlayCue = playCue,
                        .EnableMain = [&] { player.SetEnabled(true); },
                        .EndProgram = [&] { window->EndProgram(); },
                        .owner = window.get()});
      });
  window->SetInstallPrompt([&] {
    InstallPromptWindow* prompt = installPrompt.Get();
    if (!prompt) return false;
    CentreOver(*prompt, *window);
    prompt->Open();
    return true;
  });

  LessonPlayerLink courseTarget(player);
  LazyWindow<CourseDialogHost> courseDialog(
      layouts, QStringLiteral("xzkc.layout"), QStringLiteral("打开选择课程窗口"), [&](const WindowLayout& layout) {
        return std::make_unique<CourseDialogHost>(
            layout, CourseDialogServices{.programFolder = lessonsFolder,
                                         .main = courseTarget,
                                         .WriteSettings =
                                             [&](const QString& section, const SettingEntries& entries) {
                                               settings.WriteSettings(section, entries);
                                             },
                                         .PlayCue = playCue,
                                         .owner = window.get()});
      });
  window->SetCourseDialog([&] {
    CourseDialogHost* dialog = courseDialog.Get();
    if (!dialog) return false;
    CentreOver(dialog->Window(), *window);
    return dialog->Show();
  });

  player.Load();
  continueOffer.OfferFor(player.State().CourseFolder, PageCountFromText(player.State().TextPageCount),
                         PageCountFromText(player.State().WordPageCount));
  window->show();
  // Every clean end passes here: the exit command, the prompt's install
  // command, the last window closed, a termination signal and the session
  // manager's end of the session.
  QObject::connect(&app, &QCoreApplication::aboutToQuit, [&] { journal.MoveIntoSettings(); });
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
