/*
 * Puts the window's widgets under the commands of a lesson player. The constructor builds them
 * from the layout and keeps the movie view and voice meter it meets on the way; later calls find
 * the other controls by their layout names. Clicks travel out to the player once Attach has run,
 * while visibility, titles and movie paths come back through the view and sink methods. Relative
 * movie paths are joined to the lessons folder before the movie view sees them.
 */
#include "windows/main/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include "button/qt/button_widget.h"
#include "platform/movie/movie_view.h"
#include "platform/paths/program_path.h"
#include "windows/main/lesson_player.h"
#include "windows/main/movie_full_screen.h"
#include "windows/main/voice_meter.h"
#include "windows/main/window_drag.h"
#include "windows/notice/notice_line_widget.h"

namespace orvanta {
namespace {

// Read in both directions: Attach walks it to connect clicks, NameOf searches it for a name. A
// command missing here would get no click and an empty name.
constexpr std::pair<MainButton, const char*> kButtons[] = {
    {MainButton::Course, "kechengbtn"},   {MainButton::Introduction, "shiyuebtn"}, {MainButton::Exit, "exitbtn"},
    {MainButton::FullText, "quanwenbtn"}, {MainButton::LessonText, "kewenbtn"},    {MainButton::Words, "cizubtn"},
    {MainButton::Previous, "prebtn"},     {MainButton::Next, "nextbtn"},
};

const char* NameOf(MainButton button) {
  for (const auto& [id, name] : kButtons)
    if (id == button) return name;
  return "";
}

// The names can't be derived from the buttons': the Words button is "cizubtn", its picture
// "dancibtn1".
const char* NameOf(SelectedPicture picture) {
  switch (picture) {
    case SelectedPicture::FullText:
      return "quanwenbtn1";
    case SelectedPicture::LessonText:
      return "kewenbtn1";
    case SelectedPicture::Words:
      return "dancibtn1";
  }
  return "";
}

const char* NameOf(ValueLabel label) {
  switch (label) {
    case ValueLabel::Setup:
      return "setuplabel";
    case ValueLabel::WordPages:
      return "dancilabel";
    case ValueLabel::CourseFolder:
      return "wenjianjialabel";
    case ValueLabel::TextPages:
      return "kewenlabel";
  }
  return "";
}

}  // namespace

MainWindow::MainWindow(QString programFolder, QString lessonsFolder, const WindowLayout& layout)
    : programFolder_(std::move(programFolder)), lessonsFolder_(std::move(lessonsFolder)) {
  ApplyWindowFrame(this, layout);
  // The factory sets movie_ and voice_ as a side effect, and the checks below rely on that;
  // nullptr means the control is not one made here.
  controls_ =
      std::make_unique<LayoutWidgets>(layout, this, [this](const ControlLayout& control, QWidget* parent) -> QWidget* {
        if (control.kind == "voice") return voice_ = new VoiceMeter(parent);
        if (control.kind != "movie") return nullptr;
        movie_ = new MovieView(programFolder_, lessonsFolder_, parent);
        return movie_;
      });
  if (!movie_) throw LayoutError("the main window has no movie area");
  if (!voice_) throw LayoutError("the main window has no voice meter");
  fullScreen_ = std::make_unique<orvanta::MovieFullScreen>(*movie_);
  // The lines over the movie are its children, so that they go with it into
  // full screen.
  notice_ = new NoticeLineWidget(movie_, [movie = movie_] { return movie->rect(); });
  new WindowDrag(*this);  // owned by the window
  connect(movie_, &MovieView::fullScreenRequested, this, &MainWindow::SetMovieFullScreen);
}

// Defined here because the header only forward-declares MovieFullScreen, and unique_ptr needs the
// complete type to delete it.
MainWindow::~MainWindow() = default;

// Call once, since a second call would run each click twice. The player is captured by reference
// and must outlive the connections.
void MainWindow::Attach(LessonPlayer& player) {
  for (const auto& [id, name] : kButtons) {
    connect(controls_->Button(name), &ButtonWidget::clicked, this, [&player, id = id] { player.Click(id); });
  }
}

void MainWindow::SetButtonVisible(MainButton button, bool visible) {
  controls_->Widget(NameOf(button))->setVisible(visible);
}

void MainWindow::SetPictureVisible(SelectedPicture picture, bool visible) {
  controls_->Widget(NameOf(picture))->setVisible(visible);
}

void MainWindow::SetTitle(const QString& title) {
  controls_->As<QLabel>("tishilabel")->setText(title);
}

void MainWindow::SetValueLabel(ValueLabel label, const QString& text) {
  controls_->As<QLabel>(NameOf(label))->setText(text);
}

void MainWindow::SetWindowEnabled(bool enabled) {
  setEnabled(enabled);
}

// The exit does not depend on the windows closing, as a window may refuse its close event.
void MainWindow::EndProgram() {
  QApplication::closeAllWindows();
  QCoreApplication::exit(0);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The movie comes back from full screen first, so that it goes with the
  // window. The program ends at once: the dialogs and the prompt, which
  // refuse to close on their own, go with it.
  SetMovieFullScreen(false);
  event->accept();
  QCoreApplication::exit(0);
}

void MainWindow::SetMovie(const QString& relativeBackslashPath) {
  movie_->SetMovie(NativePath(lessonsFolder_, relativeBackslashPath));
}

// Keeps the order, which ranks the most wanted movie first.
void MainWindow::ReadAhead(const QStringList& relativeBackslashPaths) {
  QStringList nativePaths;
  for (const QString& path : relativeBackslashPaths) nativePaths << NativePath(lessonsFolder_, path);
  movie_->ReadAhead(nativePaths);
}

void MainWindow::ShowOffer(const QString& text) {
  if (!offer_) {
    auto* offer = new QPushButton(movie_);
    offer->setFocusPolicy(Qt::NoFocus);
    offer->setCursor(Qt::PointingHandCursor);
    offer->setStyleSheet(NoticeLineWidget::OverlayStyle(QStringLiteral("QPushButton")));
    // takeOffer_ is read at the click, so the taker may be set or replaced after the button
    // exists. The click itself does not hide the offer.
    connect(offer, &QPushButton::clicked, this, [this] {
      if (takeOffer_) takeOffer_();
    });
    offer_ = offer;
  }
  static_cast<QPushButton*>(offer_)->setText(text);
  // Must precede the move, which uses the new size.
  offer_->adjustSize();
  // Low in the middle of the movie area, over the movie.
  const QRect area = movie_->rect();
  // In a 600 x 400 area, a 100 x 30 button goes to x = 299 - 50 = 249 and y = 399 - 30 - 24 = 345.
  offer_->move(area.center().x() - offer_->width() / 2, area.bottom() - offer_->height() - 24);
  offer_->raise();
  offer_->show();
}

void MainWindow::HideOffer() {
  if (offer_) offer_->hide();
}

NoticeLine& MainWindow::Notices() const {
  return notice_->Line();
}

// isHidden reads the button's own state; isVisible would also be false while the window itself is
// not shown.
bool MainWindow::IsButtonShown(MainButton button) const {
  return !controls_->Widget(NameOf(button))->isHidden();
}

bool MainWindow::IsMovieFullScreen() const {
  return fullScreen_->IsOn();
}

// Leaving also ends the page's own full screen, which entering does not touch.
void MainWindow::SetMovieFullScreen(bool on) {
  fullScreen_->Set(on);
  if (!on) movie_->LeavePageFullScreen();
}

bool MainWindow::OwnsTopLevel(const QWidget* topLevel) const {
  return topLevel == this || fullScreen_->IsWindow(topLevel);
}

}  // namespace orvanta
