#pragma once
// The movies of the lessons, named as the program names its files: relative
// to the program folder, with backslashes.
#include <QString>
#include <QStringList>

#include "windows/main/lesson_player_state.h"

namespace orvanta {

inline const QString kIntroMovie = QStringLiteral("\\movie\\head.swf");
inline const QString kTextPages = QStringLiteral("\\kewen\\");
inline const QString kWordPages = QStringLiteral("\\danci\\");

// "\movie\<course folder><rest>"; the folder is used as it is, even empty.
QString CourseMovie(const QString& courseFolder, const QString& rest);

// Page `page` of the paging folder `pageFolder` ("\kewen\" or "\danci\").
QString PageMovie(const QString& courseFolder, const QString& pageFolder, int page);

// The movies worth holding in memory at `state`, most wanted first: while
// `paging`, the next and the previous page (within 1..PageCount) and the
// page on show; then the intro and the movies the three mode commands
// start: full text, lesson-text page 1, and word page 1 when the course has
// word pages.
QStringList MoviesToReadAhead(const ProgramState& state, bool paging);

}  // namespace orvanta
