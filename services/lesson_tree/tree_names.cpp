/*
 * Builds the backslash paths of a lesson tree by joining the header's folder and file names;
 * nothing here touches the disk. A page's mode picks the full-text movie or a paging folder. The
 * list of a course's movies goes through the same builders as the single lookups, so both spell a
 * name the same way.
 */
#include "services/lesson_tree/tree_names.h"

#include <algorithm>

namespace orvanta::lesson_tree {
namespace {

QString CourseMovieFolder(const QString& courseFolder) {
  return QLatin1Char('\\') + kMovieFolder + QLatin1Char('\\') + courseFolder;
}

}  // namespace

QString CueFile(int16_t code) {
  const QString folder = QLatin1Char('\\') + kCueFolder + QLatin1Char('\\');
  switch (code) {
    case 61:
      return folder + QStringLiteral("Clique.wav");
    case 62:
      return folder + QStringLiteral("wrong.wav");
    case 63:
      return folder + QStringLiteral("click.wav");
    default:
      return folder;
  }
}

QStringList CueFiles() {
  return {CueFile(61), CueFile(62), CueFile(63)};
}

QString FullTextMovie(const QString& courseFolder) {
  return CourseMovieFolder(courseFolder) + QLatin1Char('\\') + kFullTextName + QStringLiteral(".swf");
}

QString PageMovie(const QString& courseFolder, const QString& pageFolder, int page) {
  // No separator is added around `pageFolder`, which must bring one on each side: "\movie\2",
  // "\kewen\" and 3 join to "\movie\2\kewen\3.swf".
  return CourseMovieFolder(courseFolder) + pageFolder + QString::number(page) + QStringLiteral(".swf");
}

QString MovieOf(const LessonPage& page) {
  if (page.mode == LessonMode::FullText) return FullTextMovie(page.courseFolder);
  return PageMovie(page.courseFolder, PageFolderOf(page.mode), page.page);
}

QString PageFolderOf(LessonMode mode) {
  // Full text has no paging folder but would get kTextPages here, so MovieOf handles that mode
  // first.
  return mode == LessonMode::Words ? kWordPages : kTextPages;
}

QStringList CourseMovies(const QString& courseFolder, int textPages, int wordPages) {
  QStringList movies;
  for (int page = 1; page <= std::max(textPages, 1); ++page) movies << PageMovie(courseFolder, kTextPages, page);
  for (int page = 1; page <= wordPages; ++page) movies << PageMovie(courseFolder, kWordPages, page);
  movies << FullTextMovie(courseFolder);
  return movies;
}

QString TreePath(const QString& backslashPath) {
  QString path = backslashPath;
  if (path.startsWith(QLatin1Char('\\'))) path.remove(0, 1);
  return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

}  // namespace orvanta::lesson_tree
