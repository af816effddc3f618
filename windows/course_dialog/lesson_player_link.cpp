/*
 * Forwards the dialog's requests to the lesson player, holding only a reference to it, so the
 * player must outlive the link.
 */
#include "windows/course_dialog/lesson_player_link.h"

#include "windows/main/lesson_player.h"

namespace orvanta {

void LessonPlayerLink::SetCurrentCourse(const QString& folder, const QString& textPages, const QString& wordPages) {
  // Writes go straight into the player's own state; page counts stay text.
  ProgramState& state = player_.State();
  state.CourseFolder = folder;
  state.TextPageCount = textPages;
  state.WordPageCount = wordPages;
}

void LessonPlayerLink::SetTitle(const QString& title) {
  player_.SetTitle(title);
}

void LessonPlayerLink::RunFullTextCommand() {
  player_.RunFullTextCommand();
}

void LessonPlayerLink::SetEnabled(bool enabled) {
  player_.SetEnabled(enabled);
}

}  // namespace orvanta
