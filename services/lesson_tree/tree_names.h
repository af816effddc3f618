#pragma once
// The names of a lesson tree's folders and files, as the player, the
// dialogs and the checker open them. Paths are relative to the tree and
// start with a backslash ("\movie\head.swf"); NativePath makes them the
// system's, TreePath the checker's.
#include <QString>
#include <QStringList>
#include <cstdint>

#include "services/lesson_tree/lesson_page.h"

namespace orvanta::lesson_tree {

// The folders at the top of the tree.
inline const QString kMovieFolder = QStringLiteral("movie");
inline const QString kCueFolder = QStringLiteral("music");
inline const QString kCatalogueFolder = QStringLiteral("data");
inline const QString kSettingsFolder = QStringLiteral("setting");
inline const QString kIntroProgramFolder = QStringLiteral("magazine");

inline const QString kCatalogue = QLatin1Char('\\') + kCatalogueFolder + QStringLiteral("\\data.mdb");
inline const QString kSettingsFileName = QStringLiteral("system.ini");
inline const QString kSettingsFile = QLatin1Char('\\') + kSettingsFolder + QLatin1Char('\\') + kSettingsFileName;
inline const QString kIntroMovie = QLatin1Char('\\') + kMovieFolder + QStringLiteral("\\head.swf");
inline const QString kIntroProgram = QLatin1Char('\\') + kIntroProgramFolder + QStringLiteral("\\入门基础.exe");
// The installers the installation prompt offers, at the top of the tree.
inline const QStringList kInstallers = {QStringLiteral("flashplayer1.exe"), QStringLiteral("flashplayer2.exe")};

// The sound cues by their codes: 61 "Clique.wav", 62 "wrong.wav", 63
// "click.wav". Any other code names the cue folder itself ("\music\").
QString CueFile(int16_t code);
// The three cues' files.
QStringList CueFiles();

// The movies of a course's folder under "\movie\": the full text, and the
// pages of the two paging modes in "\kewen\" and "\danci\", one movie a page
// ("\movie\2\kewen\3.swf"). The course folder is used as it is, even empty.
inline const QString kTextPages = QLatin1Char('\\') + kLessonTextName + QLatin1Char('\\');
inline const QString kWordPages = QLatin1Char('\\') + kWordsName + QLatin1Char('\\');
QString FullTextMovie(const QString& courseFolder);
// Page `page` of the paging folder `pageFolder` (kTextPages or kWordPages).
QString PageMovie(const QString& courseFolder, const QString& pageFolder, int page);

// The movie of a page: the full text's, or the lesson-text or word page's.
QString MovieOf(const LessonPage& page);

// The paging folder of a paging mode.
QString PageFolderOf(LessonMode mode);

// Every movie a course plays with these page counts: lesson-text page 1
// always (the mode shows it even for a count of 0), the other pages up to
// their counts, and the full text.
QStringList CourseMovies(const QString& courseFolder, int textPages, int wordPages);

// "movie/2/kewen/3.swf": a tree path with forward slashes and no leading
// separator, as the checker names files.
QString TreePath(const QString& backslashPath);

}  // namespace orvanta::lesson_tree
