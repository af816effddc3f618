#pragma once
// The program-wide state of the lesson player: the current course (which a
// course change sets) and the paging.
#include <QString>
#include <cstdint>

#include "services/lesson_tree/lesson_page.h"

namespace orvanta {

struct ProgramState {
  QString CourseFolder;                            // the course's folder under "\movie\", used as it is
  QString TextPageCount;                           // lesson-text pages, as text (see PageCountFromText)
  QString WordPageCount;                           // word pages, as text
  LessonMode PagingMode = LessonMode::LessonText;  // the mode being paged
  int16_t PageCount = 0;                           // pages of the mode being paged
  int16_t CurrentPage = 0;                         // 1-based page shown; 0 before any paging mode
};

}  // namespace orvanta
