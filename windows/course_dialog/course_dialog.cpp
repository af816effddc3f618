#include "windows/course_dialog/course_dialog.h"

#include <stdexcept>
#include <utility>

#include "services/sound_cues.h"

namespace orvanta {
namespace {

const QString kStudy = QStringLiteral("study");

}  // namespace

CourseDialog::CourseDialog(CourseDialogPorts ports, CourseRecord designChoice)
    : ports_(std::move(ports)), pending_(std::move(designChoice)) {
  if (!ports_.ReadCatalogue || !ports_.WriteSettings || !ports_.PlayCue)
    throw std::invalid_argument("CourseDialog: ReadCatalogue, WriteSettings and PlayCue must all be given");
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
  ports_.ReadCatalogue([this](const CatalogueReadResult& read) { CatalogueRead(read); });
  ports_.view.ShowPendingChoice(pending_);
  Reveal();
}

void CourseDialog::CatalogueRead(const CatalogueReadResult& read) {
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
  if (std::exchange(failedReadUntold_, false)) ports_.messages.ShowMessage(kCatalogueUnreadableMessage);
}

void CourseDialog::ListClicked(const CourseRecord* selected) {
  if (!selected) return;
  pending_ = *selected;
  ports_.view.ShowPendingChoice(pending_);
}

void CourseDialog::OkClicked() {
  ports_.PlayCue(kClickCue);
  ports_.main.SetCurrentCourse(pending_.wenjianjia, pending_.kewen, pending_.danci);
  // All four keys in one update, so a failed write never leaves the file
  // holding half of one course and half of another.
  ports_.WriteSettings(kStudy, {{QStringLiteral("kecheng"), pending_.biaoti},
                                {QStringLiteral("wenjianjia"), pending_.wenjianjia},
                                {QStringLiteral("kewen"), pending_.kewen},
                                {QStringLiteral("danci"), pending_.danci}});
  ports_.main.SetTitle(pending_.biaoti);
  ports_.main.RunFullTextCommand();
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
