/*
 * Turns the main window's commands into movie changes, button visibility, dialogs and program
 * starts, all through the ports. Load fills the state from the settings; Click then sends each
 * command to its handler. The three mode commands mark their button through SelectMode and choose
 * a movie, and the two paged ones go on to StartPaging, which sets the page, folder and count that
 * the next and previous commands work on. CoursePath builds the course movie paths from the
 * current course folder.
 */
#include "app/lesson_player.h"

#include <stdexcept>
#include <utility>

#include "app/lesson_player_config.h"
#include "app/page_count.h"
#include "app/sound_cues.h"
#include "platform/paths/program_path.h"

namespace {

const QString kIntroMovie = QStringLiteral("\\movie\\head.swf");
const QString kIntroProgram = QStringLiteral("\\magazine\\入门基础.exe");
const QString kTextPages = QStringLiteral("\\kewen\\");
const QString kWordPages = QStringLiteral("\\danci\\");

QString StartFailureMessage(StartOutcome outcome, const QString& path) {
  return outcome == StartOutcome::Missing
             ? QStringLiteral("无法启动入门基础程序：找不到文件“%1”。").arg(path)
             : QStringLiteral("无法启动入门基础程序：系统未能运行或打开文件“%1”。").arg(path);
}

}  // namespace

// An empty std::function would throw only when first called, perhaps in the middle of a command,
// so missing ones are refused at construction.
LessonPlayer::LessonPlayer(LessonPlayerPorts ports) : ports_(std::move(ports)) {
  if (!ports_.ReadSetting || !ports_.SwitchCuesOn || !ports_.playcue)
    throw std::invalid_argument("LessonPlayer: ReadSetting, SwitchCuesOn and playcue must all be given");
}

void LessonPlayer::Load() {
  ports_.SwitchCuesOn();
  ports_.movie.SetMovie(kIntroMovie);
  SetTitle(ports_.ReadSetting(QStringLiteral("study"), QStringLiteral("kecheng"), QStringLiteral("第一课")));
  // With nothing stored, the fallbacks give course folder "1" with one text page and one word
  // page. The counts stay text here and are converted when a paged mode starts.
  state_.CourseFolder = ports_.ReadSetting(QStringLiteral("study"), QStringLiteral("wenjianjia"), QStringLiteral("1"));
  ports_.window.SetValueLabel(ValueLabel::wenjianjialabel, state_.CourseFolder);
  state_.TextPageCount = ports_.ReadSetting(QStringLiteral("study"), QStringLiteral("kewen"), QStringLiteral("1"));
  ports_.window.SetValueLabel(ValueLabel::kewenlabel, state_.TextPageCount);
  state_.WordPageCount = ports_.ReadSetting(QStringLiteral("study"), QStringLiteral("danci"), QStringLiteral("1"));
  ports_.window.SetValueLabel(ValueLabel::dancilabel, state_.WordPageCount);
  const QString answered =
      ports_.ReadSetting(QStringLiteral("setup"), QStringLiteral("anzhuang"), QStringLiteral("fou"));
  ports_.window.SetValueLabel(ValueLabel::setuplabel, answered);
  // Any value other than "fou" counts as answered. The prompt is opened first and the window
  // disabled only if that succeeded, because the prompt's own commands are what enable it again.
  if (answered == QStringLiteral("fou") && ports_.dialogs.ShowInstallPrompt()) SetEnabled(false);
}

void LessonPlayer::Click(MainButton button) {
  if (!enabled_ || ended_) return;
  switch (button) {
    case MainButton::kechengbtn:
      return kechengbtn_Click();
    case MainButton::shiyuebtn:
      return shiyuebtn_Click();
    case MainButton::exitbtn:
      return exitbtn_Click();
    case MainButton::quanwenbtn:
      return quanwenbtn_Click();
    case MainButton::kewenbtn:
      return kewenbtn_Click();
    case MainButton::cizubtn:
      return cizubtn_Click();
    case MainButton::prebtn:
      return prebtn_Click();
    case MainButton::nextbtn:
      return nextbtn_Click();
  }
}

void LessonPlayer::chushiclick() {
  if (!ended_) quanwenbtn_Click();
}

void LessonPlayer::yincang() {
  ports_.window.SetPictureVisible(SelectedPicture::dancibtn1, false);
  ports_.window.SetPictureVisible(SelectedPicture::kewenbtn1, false);
  ports_.window.SetPictureVisible(SelectedPicture::quanwenbtn1, false);
  ports_.window.SetButtonVisible(MainButton::cizubtn, true);
  ports_.window.SetButtonVisible(MainButton::kewenbtn, true);
  ports_.window.SetButtonVisible(MainButton::quanwenbtn, true);
}

// Keeps the flag that Click tests in step with the real window, so a command that still arrives
// while a dialog is open is ignored.
void LessonPlayer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  ports_.window.SetWindowEnabled(enabled);
}

void LessonPlayer::SetTitle(const QString& title) {
  ports_.window.SetTitle(title);
}

void LessonPlayer::kechengbtn_Click() {
  ports_.playcue(kClickCue);
  if (ports_.dialogs.ShowCourseDialog()) SetEnabled(false);
}

void LessonPlayer::shiyuebtn_Click() {
  ports_.playcue(kClickCue);
  const QString path = orvanta::NativePath(ports_.programFolder, kIntroProgram);
  const StartOutcome outcome = ports_.shell.StartProgram(path);
  if (outcome != StartOutcome::Started) ports_.messages.ShowMessage(StartFailureMessage(outcome, path));
}

void LessonPlayer::exitbtn_Click() {
  ports_.playcue(kClickCue);
  // The program ends whether or not a browser took the address.
  ports_.shell.OpenAddress(QString::fromLatin1(HomePageUrl));
  // Set before the window is told to end, so neither Click nor chushiclick starts another command
  // during shutdown.
  ended_ = true;
  ports_.window.EndProgram();
}

void LessonPlayer::quanwenbtn_Click() {
  ports_.playcue(kClickCue);
  SelectMode(MainButton::quanwenbtn, SelectedPicture::quanwenbtn1);
  PlayModeMovie(CoursePath(QStringLiteral("\\quanwen.swf")));
  // The paging state stays as it was; a paging mode sets it anew.
  ports_.window.SetButtonVisible(MainButton::prebtn, false);
  ports_.window.SetButtonVisible(MainButton::nextbtn, false);
}

void LessonPlayer::kewenbtn_Click() {
  ports_.playcue(kClickCue);
  SelectMode(MainButton::kewenbtn, SelectedPicture::kewenbtn1);
  // No check for a count of 0 here: lesson-text mode always shows page 1.
  StartPaging(kTextPages, PageCountFromText(state_.TextPageCount));
}

void LessonPlayer::cizubtn_Click() {
  ports_.playcue(kClickCue);
  SelectMode(MainButton::cizubtn, SelectedPicture::dancibtn1);
  const int16_t pageCount = PageCountFromText(state_.WordPageCount);
  // Returning before StartPaging keeps the old PageFolder, PageCount and CurrentPage, so the
  // paging buttons, if visible, still page through the earlier pages.
  if (pageCount == 0) {
    // The movie and the paging state stay; only the mode buttons changed.
    ports_.messages.ShowMessage(QStringLiteral("第一课没有单词，其他课程有相应词组"));
    return;
  }
  StartPaging(kWordPages, pageCount);
}

void LessonPlayer::nextbtn_Click() {
  ports_.playcue(kClickCue);
  // The end is noticed one click late. With PageCount 3, two clicks from page 1 show pages 2 and
  // 3; the third leaves page 3 playing and only hides the next button.
  if (state_.CurrentPage < state_.PageCount) {
    ports_.window.SetButtonVisible(MainButton::prebtn, true);
    ++state_.CurrentPage;
    PlayCurrentPage();
  } else {
    ports_.window.SetButtonVisible(MainButton::nextbtn, false);
    ports_.window.SetButtonVisible(MainButton::prebtn, true);
  }
}

void LessonPlayer::prebtn_Click() {
  ports_.playcue(kClickCue);
  // Mirrors the next command: from page 2 a click plays page 1 and leaves this button visible, and
  // a further click on page 1 hides it. A CurrentPage below 1 matches neither branch, so only the
  // cue sounds.
  if (state_.CurrentPage == 1) {
    ports_.window.SetButtonVisible(MainButton::prebtn, false);
    ports_.window.SetButtonVisible(MainButton::nextbtn, true);
  } else if (state_.CurrentPage >= 2) {
    --state_.CurrentPage;
    PlayCurrentPage();
    ports_.window.SetButtonVisible(MainButton::nextbtn, true);
  }
}

// yincang must come first: it shows all three mode buttons and hides their pictures, so running it
// last would undo the selection made here.
void LessonPlayer::SelectMode(MainButton button, SelectedPicture picture) {
  yincang();
  ports_.window.SetButtonVisible(button, false);
  ports_.window.SetPictureVisible(picture, true);
}

// The sink receives the intro movie and then the mode's movie. The order matters, as the last one
// set is the one meant to stay.
void LessonPlayer::PlayModeMovie(const QString& moviePath) {
  ports_.movie.SetMovie(kIntroMovie);
  ports_.movie.SetMovie(moviePath);
}

// Starts at page 1 whatever page was showing before. The next button is shown even for a count of
// 1; its first click then finds no further page and hides it.
void LessonPlayer::StartPaging(const QString& pageFolder, int16_t pageCount) {
  PlayModeMovie(CoursePath(pageFolder + QStringLiteral("1.swf")));
  state_.CurrentPage = 1;
  state_.PageFolder = pageFolder;
  state_.PageCount = pageCount;
  ports_.window.SetButtonVisible(MainButton::prebtn, false);
  ports_.window.SetButtonVisible(MainButton::nextbtn, true);
}

// Page files are named by number: course folder "2", PageFolder "\kewen\" and page 3 give
// "\movie\2\kewen\3.swf".
void LessonPlayer::PlayCurrentPage() {
  ports_.movie.SetMovie(CoursePath(state_.PageFolder + QString::number(state_.CurrentPage) + QStringLiteral(".swf")));
}

// CourseFolder is read at each call, so a change made through State() takes effect with the next
// movie. `rest` must begin with a backslash, since none is added after the folder.
QString LessonPlayer::CoursePath(const QString& rest) const {
  return QStringLiteral("\\movie\\") + state_.CourseFolder + rest;
}
