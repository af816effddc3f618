#pragma once
// The main window as the course selection dialog sees it, on the lesson
// player that holds the main window's state and commands.
#include "windows/course_dialog/course_dialog_ports.h"

namespace orvanta {

class LessonPlayer;

class LessonPlayerLink final : public MainWindowLink {
 public:
  explicit LessonPlayerLink(LessonPlayer& player) : player_(player) {}

  void SetCurrentCourse(const QString& folder, const QString& textPages, const QString& wordPages) override;
  void SetTitle(const QString& title) override;
  void RunFullTextCommand() override;
  void SetEnabled(bool enabled) override;

 private:
  LessonPlayer& player_;
};

}  // namespace orvanta
