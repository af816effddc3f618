#pragma once
// A place in a course: a lesson mode and, for the paging modes, a page.
#include <cstdint>

namespace orvanta {

enum class LessonMode { FullText, LessonText, Words };

// The last page a paging mode can show: the player counts pages in 16 bits.
inline constexpr int kMaxPage = INT16_MAX;

struct PagePlace {
  LessonMode mode = LessonMode::FullText;
  int16_t page = 0;  // 1-based in the paging modes; 0 for full text
  bool operator==(const PagePlace&) const = default;
};

}  // namespace orvanta
