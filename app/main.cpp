// Orvanta: start-up of the lesson player.
#include <QApplication>
#include <QMessageBox>
#include <memory>

#include "app/install_prompt/install_prompt_opener.h"
#include "app/lesson_player.h"
#include "app/main_window.h"
#include "app/settings_store.h"
#include "app/sound_cues.h"
#include "app/window/window_layout.h"
#include "button/qt/picture_file_loader.h"
#include "catalogue/course_dialog/course_dialog_host.h"
#include "catalogue/course_dialog/lesson_player_link.h"
#include "movie_scheme.h"
#include "platform/fonts/font_substitution.h"
#include "platform/paths/program_path.h"
#include "platform/shell/desktop_shell.h"
#include "platform/shell/qt_message_box.h"
#include "platform/sound/canberra_sound_player.h"

int main(int argc, char* argv[]) {
  orvanta::registerMovieScheme();
  QApplication app(argc, argv);
  orvanta::InstallFontSubstitutions();
  const QString programFolder = QCoreApplication::applicationDirPath();

  SettingsStore settings(programFolder);
  CanberraSoundPlayer soundPlayer;
  SoundCues cues(programFolder, soundPlayer);
  DesktopShell shell;
  orvanta::PictureFileLoader pictures;

  // A broken layout, found while it is read or while the window's buttons
  // load their pictures, is told to the user and ends the start-up.
  orvanta::WindowLayout layout;
  std::unique_ptr<orvanta::MainWindow> mainWindow;
  try {
    layout = orvanta::LoadWindowLayout(orvanta::NativePath(programFolder, "\\assets\\main.layout"), &pictures);
    mainWindow = std::make_unique<orvanta::MainWindow>(programFolder, layout);
  } catch (const orvanta::LayoutError& error) {
    const QString message = QString("程序文件已损坏，无法启动：\n%1").arg(error.what());
    qCritical("%s", qUtf8Printable(message));
    QMessageBox::critical(nullptr, "Orvanta", message);
    return 1;
  }
  orvanta::MainWindow& window = *mainWindow;
  QtMessageBox messages(&window);
  LessonPlayer player({
      .programFolder = programFolder,
      .window = window,
      .movie = window,
      .dialogs = window,
      .shell = shell,
      .messages = messages,
      .ReadSetting = [&](const QString& section, const QString& key,
                         const QString& fallback) { return settings.ReadSetting(section, key, fallback); },
      .SwitchCuesOn = [&] { cues.SoundOn = true; },
      .playcue = [&](int16_t code) { cues.playcue(code); },
  });
  window.Attach(player);
  orvanta::InstallPromptOpener installPrompt(
      {.programFolder = programFolder,
       .shell = shell,
       .WriteSetting = [&](const QString& section, const QString& key,
                           const QString& value) { settings.WriteSetting(section, key, value); },
       .playcue = [&](int16_t code) { cues.playcue(code); },
       .EnableMain = [&] { player.SetEnabled(true); },
       .EndProgram = [&] { window.EndProgram(); }},
      pictures, messages);
  window.SetInstallPrompt([&] { return installPrompt.Show(); });
  orvanta::LessonPlayerLink courseTarget(player);
  orvanta::CourseDialogHost courseDialog(
      {.programFolder = programFolder,
       .pictures = pictures,
       .main = courseTarget,
       .WriteSettings = [&](const QString& section,
                            const orvanta::SettingEntries& entries) { settings.WriteSettings(section, entries); },
       .playcue = [&](int16_t code) { cues.playcue(code); }});
  window.SetCourseDialog([&] { return courseDialog.Show(); });
  player.Load();
  window.show();
  return app.exec();
}
