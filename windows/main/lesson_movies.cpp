/*
 * Lists movie paths from the state alone, most wanted first, and reads no file itself. While
 * paging, the neighbouring pages lead, and the movies behind the mode commands follow.
 */
#include "windows/main/lesson_movies.h"

#include "services/lesson_tree/page_count.h"
#include "services/lesson_tree/tree_names.h"

namespace orvanta {

QStringList MoviesToReadAhead(const ProgramState& state, bool paging) {
  using namespace lesson_tree;
  QStringList movies;
  if (paging) {
    const int page = state.CurrentPage;
    const QString pageFolder = PageFolderOf(state.PagingMode);
    // On page 3 of 10 the list starts with pages 4, 2, 3; on page 1, with 2, 1.
    if (page + 1 <= state.PageCount) movies << PageMovie(state.CourseFolder, pageFolder, page + 1);
    if (page - 1 >= 1) movies << PageMovie(state.CourseFolder, pageFolder, page - 1);
    // Kept so that playing it again, or the player fetching it, reads no file either.
    movies << PageMovie(state.CourseFolder, pageFolder, page);
  }
  movies << kIntroMovie << FullTextMovie(state.CourseFolder) << PageMovie(state.CourseFolder, kTextPages, 1);
  if (PageCountFromText(state.WordPageCount) > 0) movies << PageMovie(state.CourseFolder, kWordPages, 1);
  // The first of two equal paths stays, so a movie keeps its most wanted place.
  movies.removeDuplicates();
  return movies;
}

}  // namespace orvanta
