/*
 * Runs the lesson window's commands, with their effects going out through the ports. Load sets up
 * the course and the intro movie; later commands enter through Click, RunFullTextCommand or
 * OpenPlace, which tell the listener before and after the work. A mode command switches the mode
 * buttons, hands over a movie and then asks for read-ahead from the updated state. showsPage_ and
 * showsFullText_ record what kind of place is on show, and PageOnShow turns them into the page the
 * listener is given.
 */
#include "windows/main/lesson_player.h"

#include <stdexcept>
#include <utility>

#include "platform/paths/program_path.h"
#include "services/lesson_tree/lesson_settings.h"
#include "services/lesson_tree/page_count.h"
#include "services/lesson_tree/tree_names.h"
#include "services/sound_cues.h"
#include "windows/main/home_page.h"
#include "windows/main/lesson_movies.h"

namespace orvanta {

namespace {

using lesson_tree::kIntroMovie;

QString StartFailureMessage(StartOutcome outcome, const QString& path) {
  return outcome == StartOutcome::Missing
             ? QStringLiteral("无法启动入门基础程序：找不到文件“%1”。").arg(path)
             : QStringLiteral("无法启动入门基础程序：系统未能运行或打开文件“%1”。").arg(path);
}

}  // namespace

LessonPlayer::LessonPlayer(LessonPlayerPorts ports) : ports_(std::move(ports)) {
  if (!ports_.SwitchCuesOn || !ports_.PlayCue)
    throw std::invalid_argument("LessonPlayer: SwitchCuesOn and PlayCue must both be given");
}

void LessonPlayer::Load() {
  ports_.SwitchCuesOn();
  ports_.movie.SetMovie(kIntroMovie);
  const CourseChoice course = ReadCourseChoice(ports_.settings);
  SetTitle(course.title);
  // Must come before the labels and ReadAhead, which take their values from state_.
  SetCourse(course);
  ports_.window.SetValueLabel(ValueLabel::CourseFolder, state_.CourseFolder);
  ports_.window.SetValueLabel(ValueLabel::TextPages, state_.TextPageCount);
  ports_.window.SetValueLabel(ValueLabel::WordPages, state_.WordPageCount);
  ReadAhead(false);
  const QString answer = ReadInstallAnswer(ports_.settings);
  ports_.window.SetValueLabel(ValueLabel::Setup, answer);
  // The prompt is asked for only when it is due, and the window is disabled only if the prompt
  // reports success; otherwise the window stays usable.
  if (InstallPromptDue(answer) && ports_.dialogs.ShowInstallPrompt()) SetEnabled(false);
}

void LessonPlayer::Click(MainButton button) {
  // A refused click does not reach the listener either.
  if (!enabled_ || ended_) return;
  CommandRuns();
  RunCommand(button);
  CommandDone();
}

void LessonPlayer::RunCommand(MainButton button) {
  switch (button) {
    case MainButton::Course:
      return ChooseCourse();
    case MainButton::Introduction:
      return StartIntroduction();
    case MainButton::Exit:
      return Exit();
    case MainButton::FullText:
      return FullText(true);
    case MainButton::LessonText:
      return LessonText();
    case MainButton::Words:
      return Words();
    case MainButton::Previous:
      return PreviousPage();
    case MainButton::Next:
      return NextPage();
  }
}

void LessonPlayer::RunFullTextCommand() {
  // Does not test enabled_, unlike Click: a course change may run while the window is still
  // disabled for the course dialog.
  if (ended_) return;
  CommandRuns();
  // A course change runs it: the new course's remembered place stays.
  FullText(false);
  CommandDone();
}

void LessonPlayer::ChangeCourse(const CourseChoice& course) {
  // The course goes first, because the full-text command builds its movie path from
  // state_.CourseFolder.
  SetCourse(course);
  SetTitle(course.title);
  RunFullTextCommand();
}

void LessonPlayer::OpenPlace(const LessonPage& page) {
  // page.courseFolder is not read and the page number is not checked here, so the caller must pass
  // an existing page of the current course.
  if (!enabled_ || ended_ || page.mode == LessonMode::FullText) return;
  CommandRuns();
  ports_.PlayCue(kClickCue);
  const bool text = page.mode == LessonMode::LessonText;
  if (text)
    SelectMode(MainButton::LessonText, SelectedPicture::LessonText);
  else
    SelectMode(MainButton::Words, SelectedPicture::Words);
  // Mode, count and page must all be set before PlayCurrentPage, which builds the movie path and
  // the read-ahead list from them.
  state_.PagingMode = page.mode;
  state_.PageCount = PageCountFromText(text ? state_.TextPageCount : state_.WordPageCount);
  state_.CurrentPage = static_cast<int16_t>(page.page);
  ports_.movie.SetMovie(kIntroMovie);
  PlayCurrentPage();
  ports_.window.SetButtonVisible(MainButton::Previous, page.page > 1);
  ports_.window.SetButtonVisible(MainButton::Next, true);
  PlaceShown();
  CommandDone();
}

// Brings back all three mode buttons and hides all three selected pictures. SelectMode calls this
// first and then swaps one button for its picture, so just one mode looks chosen.
void LessonPlayer::ResetModeButtons() {
  ports_.window.SetPictureVisible(SelectedPicture::Words, false);
  ports_.window.SetPictureVisible(SelectedPicture::LessonText, false);
  ports_.window.SetPictureVisible(SelectedPicture::FullText, false);
  ports_.window.SetButtonVisible(MainButton::Words, true);
  ports_.window.SetButtonVisible(MainButton::LessonText, true);
  ports_.window.SetButtonVisible(MainButton::FullText, true);
}

void LessonPlayer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  ports_.window.SetWindowEnabled(enabled);
}

void LessonPlayer::SetTitle(const QString& title) {
  ports_.window.SetTitle(title);
}

void LessonPlayer::ChooseCourse() {
  ports_.PlayCue(kClickCue);
  if (ports_.dialogs.ShowCourseDialog()) SetEnabled(false);
}

void LessonPlayer::StartIntroduction() {
  ports_.PlayCue(kClickCue);
  const QString path = orvanta::NativePath(ports_.lessonsFolder, lesson_tree::kIntroProgram);
  const StartOutcome outcome = ports_.shell.StartProgram(path);
  if (outcome != StartOutcome::Started) ports_.messages.ShowMessage(StartFailureMessage(outcome, path));
}

void LessonPlayer::Exit() {
  ports_.PlayCue(kClickCue);
  const QString homePage = HomePageToOpen(ReadHomePage(ports_.settings, ports_.builtInHomePage));
  // The program ends whether or not a browser took the address.
  if (!homePage.isEmpty()) ports_.shell.OpenAddress(homePage);
  // Set before EndProgram, so a command that arrives while the program is ending is refused. The
  // listener still hears the end of this one, since Click calls CommandDone afterwards.
  ended_ = true;
  ports_.window.EndProgram();
}

void LessonPlayer::FullText(bool learnersChoice) {
  ports_.PlayCue(kClickCue);
  SelectMode(MainButton::FullText, SelectedPicture::FullText);
  showsPage_ = false;
  showsFullText_ = true;
  PlayModeMovie(lesson_tree::FullTextMovie(state_.CourseFolder));
  ReadAhead(false);
  // The paging state stays as it was; a paging mode sets it anew.
  ports_.window.SetButtonVisible(MainButton::Previous, false);
  ports_.window.SetButtonVisible(MainButton::Next, false);
  if (learnersChoice) PlaceShown();
}

void LessonPlayer::LessonText() {
  ports_.PlayCue(kClickCue);
  SelectMode(MainButton::LessonText, SelectedPicture::LessonText);
  // No check for a count of 0 here: lesson-text mode always shows page 1.
  StartPaging(LessonMode::LessonText, PageCountFromText(state_.TextPageCount));
  PlaceShown();
}

void LessonPlayer::Words() {
  ports_.PlayCue(kClickCue);
  SelectMode(MainButton::Words, SelectedPicture::Words);
  const int16_t pageCount = PageCountFromText(state_.WordPageCount);
  if (pageCount == 0) {
    // The movie and the paging state stay; only the mode buttons changed.
    ports_.messages.ShowMessage(QStringLiteral("第一课没有单词，其他课程有相应词组"));
    // showsPage_ and showsFullText_ keep their values too, so PageOnShow goes on reporting the
    // place from before the click.
    return;
  }
  StartPaging(LessonMode::Words, pageCount);
  PlaceShown();
}

void LessonPlayer::NextPage() {
  ports_.PlayCue(kClickCue);
  // Next stays visible on arrival at the last page. Going from page 2 to 3 of 3 plays page 3; the
  // following press plays nothing and hides the button.
  if (state_.CurrentPage < state_.PageCount) {
    ports_.window.SetButtonVisible(MainButton::Previous, true);
    ++state_.CurrentPage;
    PlayCurrentPage();
    PlaceShown();
  } else {
    ports_.window.SetButtonVisible(MainButton::Next, false);
    ports_.window.SetButtonVisible(MainButton::Previous, true);
  }
}

void LessonPlayer::PreviousPage() {
  ports_.PlayCue(kClickCue);
  // The mirror of NextPage: going from page 2 to 1 leaves Previous visible, and one more press
  // hides it without playing anything. A page below 1 only gets the click cue.
  if (state_.CurrentPage == 1) {
    ports_.window.SetButtonVisible(MainButton::Previous, false);
    ports_.window.SetButtonVisible(MainButton::Next, true);
  } else if (state_.CurrentPage >= 2) {
    --state_.CurrentPage;
    PlayCurrentPage();
    PlaceShown();
    ports_.window.SetButtonVisible(MainButton::Next, true);
  }
}

void LessonPlayer::SetCourse(const CourseChoice& course) {
  state_.CourseFolder = course.folder;
  state_.TextPageCount = course.textPages;
  state_.WordPageCount = course.wordPages;
}

void LessonPlayer::SelectMode(MainButton button, SelectedPicture picture) {
  ResetModeButtons();
  ports_.window.SetButtonVisible(button, false);
  ports_.window.SetPictureVisible(picture, true);
}

// The intro is set first and replaced at once by the mode's movie. Turning a page goes through
// PlayCurrentPage and skips that step.
void LessonPlayer::PlayModeMovie(const QString& moviePath) {
  ports_.movie.SetMovie(kIntroMovie);
  ports_.movie.SetMovie(moviePath);
}

void LessonPlayer::StartPaging(LessonMode mode, int16_t pageCount) {
  // Names page 1 itself, so it does not depend on the paging state, which still holds the old
  // values here.
  PlayModeMovie(lesson_tree::MovieOf({state_.CourseFolder, mode, 1}));
  showsPage_ = true;
  showsFullText_ = false;
  state_.CurrentPage = 1;
  state_.PagingMode = mode;
  state_.PageCount = pageCount;
  // Needs the mode, page and count set just above; earlier it would list the neighbours of the old
  // page.
  ReadAhead(true);
  ports_.window.SetButtonVisible(MainButton::Previous, false);
  ports_.window.SetButtonVisible(MainButton::Next, true);
}

void LessonPlayer::PlayCurrentPage() {
  showsPage_ = true;
  showsFullText_ = false;
  // Reads the mode and page from state_, so callers change those first.
  ports_.movie.SetMovie(lesson_tree::MovieOf({state_.CourseFolder, state_.PagingMode, state_.CurrentPage}));
  ReadAhead(true);
}

// After the movie is handed over, never before: the click's own movie comes first.
void LessonPlayer::ReadAhead(bool paging) {
  ports_.movie.ReadAhead(MoviesToReadAhead(state_, paging));
}

// Both listener callbacks are optional; an empty one is skipped.
void LessonPlayer::CommandRuns() const {
  if (listener_.CommandRuns) listener_.CommandRuns();
}

void LessonPlayer::CommandDone() {
  // Taken and cleared before the listener is called, so the mark of one command cannot carry over
  // to the next, even if the listener starts one.
  const bool learnersPlace = std::exchange(learnersPlace_, false);
  if (listener_.PageShown) listener_.PageShown(PageOnShow(), learnersPlace);
}

std::optional<LessonPage> LessonPlayer::PageOnShow() const {
  // Full text is tested first and reported as page 0, because the paging state may still hold the
  // page of an earlier mode. With neither flag set there is no page to report.
  if (showsFullText_) return LessonPage{state_.CourseFolder, LessonMode::FullText, 0};
  if (!showsPage_) return std::nullopt;
  return LessonPage{state_.CourseFolder, state_.PagingMode, state_.CurrentPage};
}

}  // namespace orvanta
