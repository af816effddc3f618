/*
 * Drives the dialog through its ports: the first Show starts the catalogue read, and clicks change
 * pending_ until OK hands it on. The read may end before or after the window shows, so showing_
 * and failedReadUntold_ together decide when a failure is told.
 */
#include "windows/course_dialog/course_dialog.h"

#include <stdexcept>
#include <utility>

#include "services/lesson_tree/lesson_settings.h"
#include "services/sound_cues.h"

namespace orvanta {

CourseDialog::CourseDialog(CourseDialogPorts ports, CourseRecord designChoice)
    : ports_(std::move(ports)), pending_(std::move(designChoice)) {
  if (!ports_.ReadCatalogue || !ports_.PlayCue)
    throw std::invalid_argument("CourseDialog: ReadCatalogue and PlayCue must both be given");
}

bool CourseDialog::Show() {
  if (loaded_) {
    Reveal();
  } else {
    Load();
  }
  return true;
}

void CourseDialog::Load() {
  loaded_ = true;
  ports_.view.ShowReading(true);
  // The callback may run inside this call, so the busy state is set before it. A failure then
  // finds showing_ false and waits for Reveal.
  ports_.ReadCatalogue([this](const CatalogueReadResult& read) { CatalogueRead(read); });
  ports_.view.ShowPendingChoice(pending_);
  Reveal();
}

void CourseDialog::CatalogueRead(const CatalogueReadResult& read) {
  // Rows are added even when the read failed, so a partial list stays usable.
  ports_.view.AddCourses(read.records);
  ports_.view.ShowReading(false);
  failedReadUntold_ = !read.ok();
  if (showing_) TellFailedRead();
}

void CourseDialog::Reveal() {
  ports_.view.ShowWindow();
  showing_ = true;
  TellFailedRead();
}

// The message is about the list, so it waits until the dialog is showing.
void CourseDialog::TellFailedRead() {
  // Clearing the flag before showing the message keeps a repeated call from telling it twice.
  if (std::exchange(failedReadUntold_, false)) ports_.messages.ShowMessage(kCatalogueUnreadableMessage);
}

void CourseDialog::ListClicked(const CourseRecord* selected) {
  if (!selected) return;
  pending_ = *selected;
  ports_.view.ShowPendingChoice(pending_);
}

void CourseDialog::OkClicked() {
  ports_.PlayCue(kClickCue);
  const CourseChoice course{pending_.biaoti, pending_.wenjianjia, pending_.kewen, pending_.danci};
  WriteCourseChoice(ports_.settings, course);
  ports_.main.ChangeCourse(course);
  Close();
}

void CourseDialog::CancelClicked() {
  ports_.PlayCue(kClickCue);
  Close();
}

void CourseDialog::Close() {
  showing_ = false;
  ports_.view.HideWindow();
  ports_.main.SetEnabled(true);
}

}  // namespace orvanta
