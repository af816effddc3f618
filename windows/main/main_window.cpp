#include "windows/main/main_window.h"

#include <QApplication>
#include <QLabel>

#include "button/qt/button_widget.h"
#include "platform/movie/movie_view.h"
#include "platform/paths/program_path.h"
#include "windows/main/lesson_player.h"

namespace orvanta {
namespace {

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
  controls_ =
      std::make_unique<LayoutWidgets>(layout, this, [this](const ControlLayout& control, QWidget* parent) -> QWidget* {
        if (control.kind != "movie") return nullptr;
        movie_ = new MovieView(programFolder_, lessonsFolder_, parent);
        return movie_;
      });
  if (!movie_) throw LayoutError("the main window has no movie area");
}

MainWindow::~MainWindow() = default;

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
  QApplication::closeAllWindows();
  QCoreApplication::exit(0);
}

void MainWindow::SetMovie(const QString& relativeBackslashPath) {
  movie_->SetMovie(NativePath(lessonsFolder_, relativeBackslashPath));
}

bool MainWindow::ShowCourseDialog() {
  return showCourseDialog_ && showCourseDialog_();
}

bool MainWindow::ShowInstallPrompt() {
  return showInstallPrompt_ && showInstallPrompt_();
}

}  // namespace orvanta
