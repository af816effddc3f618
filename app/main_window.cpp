/*
 * Carries out LessonPlayer's requests on real widgets built from a layout. The player names
 * controls by enum; the NameOf overloads turn these into the layout's control names, by which the
 * widgets are looked up. Clicks travel the other way once Attach has connected the buttons to the
 * player.
 */
#include "app/main_window.h"

#include <QApplication>
#include <QLabel>

#include "app/lesson_player.h"
#include "button/qt/button_widget.h"
#include "movie_view.h"
#include "platform/paths/program_path.h"

namespace orvanta {
namespace {

// Serves both directions: NameOf searches it and Attach connects every entry. A MainButton left
// out would have no name and no click handler.
constexpr std::pair<MainButton, const char*> kButtons[] = {
    {MainButton::kechengbtn, "kechengbtn"}, {MainButton::shiyuebtn, "shiyuebtn"}, {MainButton::exitbtn, "exitbtn"},
    {MainButton::quanwenbtn, "quanwenbtn"}, {MainButton::kewenbtn, "kewenbtn"},   {MainButton::cizubtn, "cizubtn"},
    {MainButton::prebtn, "prebtn"},         {MainButton::nextbtn, "nextbtn"},
};

const char* NameOf(MainButton button) {
  for (const auto& [id, name] : kButtons)
    if (id == button) return name;
  return "";
}

const char* NameOf(SelectedPicture picture) {
  switch (picture) {
    case SelectedPicture::quanwenbtn1:
      return "quanwenbtn1";
    case SelectedPicture::kewenbtn1:
      return "kewenbtn1";
    case SelectedPicture::dancibtn1:
      return "dancibtn1";
  }
  return "";
}

const char* NameOf(ValueLabel label) {
  switch (label) {
    case ValueLabel::setuplabel:
      return "setuplabel";
    case ValueLabel::dancilabel:
      return "dancilabel";
    case ValueLabel::wenjianjialabel:
      return "wenjianjialabel";
    case ValueLabel::kewenlabel:
      return "kewenlabel";
  }
  return "";
}

}  // namespace

// The callback makes the movie view while LayoutWidgets builds the controls and returns null for
// every other kind.
MainWindow::MainWindow(QString programFolder, const WindowLayout& layout) : programFolder_(std::move(programFolder)) {
  ApplyWindowFrame(this, layout);
  controls_ =
      std::make_unique<LayoutWidgets>(layout, this, [this](const ControlLayout& control, QWidget* parent) -> QWidget* {
        if (control.kind != "movie") return nullptr;
        movie_ = new MovieView(programFolder_, parent);
        return movie_;
      });
  // SetMovie uses movie_ without a check, so a layout lacking a movie control has to fail here.
  if (!movie_) throw LayoutError("the main window has no movie area");
}

MainWindow::~MainWindow() = default;

// The handlers hold a reference to the player, which must outlive any click. A second call would
// connect the buttons again, and each click would then run its command twice.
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

void MainWindow::EndProgram() {
  // A window can refuse to close, so the exit call that follows ends the event loop regardless,
  // with code 0.
  QApplication::closeAllWindows();
  QCoreApplication::exit(0);
}

void MainWindow::SetMovie(const QString& relativeBackslashPath) {
  movie_->setMovie(NativePath(programFolder_, relativeBackslashPath));
}

// Returns false while no opener has been set, which tells LessonPlayer to leave the main window
// enabled.
bool MainWindow::ShowCourseDialog() {
  return showCourseDialog_ && showCourseDialog_();
}

bool MainWindow::ShowInstallPrompt() {
  return showInstallPrompt_ && showInstallPrompt_();
}

}  // namespace orvanta
