#pragma once
// The main window as the course dialog sees it: the dialog changes its
// course, and enables it again when it closes. The lesson player implements
// this; the dialog's tests fake it.
#include "services/lesson_tree/lesson_settings.h"

namespace orvanta {

class MainWindowLink {
 public:
  virtual ~MainWindowLink() = default;
  // Makes `course` the current course (its folder and page counts, its
  // title in `tishilabel`) and runs the full-text command on it.
  virtual void ChangeCourse(const CourseChoice& course) = 0;
  virtual void SetEnabled(bool enabled) = 0;
};

}  // namespace orvanta
