#pragma once
// A place in a course: a lesson mode and, for the paging modes, a page.
#include <cstdint>

#include "services/lesson_tree/lesson_page.h"

namespace orvanta {

struct PagePlace {
  LessonMode mode = LessonMode::FullText;
  int16_t page = 0;  // 1-based in the paging modes; 0 for full text
  bool operator==(const PagePlace&) const = default;
};

// A page's place in its course.
inline PagePlace PlaceOf(const LessonPage& page) {
  return {page.mode, static_cast<int16_t>(page.page)};
}

}  // namespace orvanta
