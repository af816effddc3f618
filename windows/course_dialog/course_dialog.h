#pragma once
// The course selection dialog's behaviour without a display: the list filled
// once per run at the first showing, the pending choice set by clicks on the
// list, OK making it the current course, Cancel closing.
//
// The catalogue is read without holding up the program: the window shows at
// once, busy, and the list fills when the rows arrive. Meanwhile the dialog
// answers as always: Cancel closes it, OK confirms the pending choice (the
// design choice, as no row can have been clicked yet); the read goes on and
// its rows are in the list at the next showing.
#include "windows/course_dialog/course_dialog_ports.h"

namespace orvanta {

// Told once per run when the catalogue could not be read completely.
inline const QString kCatalogueUnreadableMessage =
    QStringLiteral("无法完整读取课程目录（data\\data.mdb），列表中只列出已读出的课程。");

class CourseDialog {
 public:
  // `designChoice` is the pending choice until the first click on the list.
  // Throws std::invalid_argument when one of the functions is missing.
  CourseDialog(CourseDialogPorts ports, CourseRecord designChoice);
  // The read in progress calls back into this object.
  CourseDialog(const CourseDialog&) = delete;
  CourseDialog& operator=(const CourseDialog&) = delete;

  // Shows the dialog. The first call starts reading the catalogue into the
  // list. A read that failed is told once, after the read, as soon as the
  // dialog is showing. Returns true: the dialog always opens, with whatever
  // rows were read.
  bool Show();

  // The list's Click. `selected` is the row selected after the click, or
  // null when the click left none selected; then the pending choice stays.
  void ListClicked(const CourseRecord* selected);

  void OkClicked();
  void CancelClicked();

  const CourseRecord& PendingChoice() const { return pending_; }

 private:
  void Load();
  void CatalogueRead(const CatalogueReadResult& read);
  void Reveal();
  void TellFailedRead();
  void Close();

  CourseDialogPorts ports_;
  CourseRecord pending_;
  bool loaded_ = false;
  bool showing_ = false;
  bool failedReadUntold_ = false;
};

}  // namespace orvanta
