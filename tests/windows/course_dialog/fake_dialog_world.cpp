/*
 * Plays the window, the main window and the message box service for a course dialog under test by
 * handing the dialog the same object for all three ports. Calls that act on the outside append a
 * line to `log`, while ShowPendingChoice() and ShowReading() only overwrite a field. A catalogue
 * read parks its callback in `heldRead_`, and DeliverCatalogue() passes it `catalogue`, either
 * within the read or later when the test asks.
 */
#include "tests/windows/course_dialog/fake_dialog_world.h"

#include <utility>

namespace orvanta {

CourseDialog FakeDialogWorld::MakeDialog(CourseRecord designChoice) {
  // The ports refer back to this object, so it must outlive the dialog and stay at its address.
  return CourseDialog(CourseDialogPorts{
                          .view = *this,
                          .main = *this,
                          .messages = *this,
                          .ReadCatalogue =
                              [this](CatalogueReadDone done) {
                                ++catalogueReads;
                                log << QStringLiteral("read catalogue");
                                heldRead_ = std::move(done);
                                // The callback is stored before this check, so an immediate
                                // delivery finds it.
                                if (!holdCatalogue) DeliverCatalogue();
                              },
                          .settings = settings,
                          .PlayCue = [this](int16_t code) { log << QStringLiteral("cue %1").arg(code); },
                      },
                      std::move(designChoice));
}

void FakeDialogWorld::DeliverCatalogue() {
  // The member is emptied before the callback runs: a callback that starts another read can store
  // a new one, and a delivery with no read pending does nothing.
  if (heldRead_) std::exchange(heldRead_, nullptr)(catalogue);
}

void FakeDialogWorld::AddCourses(const QList<CourseRecord>& courses) {
  log << QStringLiteral("add %1 rows").arg(courses.size());
  rows += courses;
}

void FakeDialogWorld::ShowPendingChoice(const CourseRecord& choice) {
  shownChoice = choice;
}

void FakeDialogWorld::ShowReading(bool reading) {
  busy = reading;
}

void FakeDialogWorld::ShowWindow() {
  log << QStringLiteral("show");
  visible = true;
}

void FakeDialogWorld::HideWindow() {
  log << QStringLiteral("hide");
  visible = false;
}

void FakeDialogWorld::ChangeCourse(const CourseChoice& course) {
  log << QStringLiteral("change course %1 %2 %3 %4")
             .arg(course.title, course.folder, course.textPages, course.wordPages);
}

void FakeDialogWorld::SetEnabled(bool enabled) {
  log << QStringLiteral("main enabled %1").arg(enabled);
}

void FakeDialogWorld::ShowMessage(const QString& text) {
  log << QStringLiteral("message ") + text;
}

CourseRecord Course(const char* title, const char* folder, const char* textPages, const char* wordPages) {
  return {QString::fromUtf8(title), QString::fromUtf8(folder), QString::fromUtf8(textPages),
          QString::fromUtf8(wordPages)};
}

}  // namespace orvanta
