#pragma once
// The movies worth reading ahead of their turn.
#include <QStringList>

#include "windows/main/lesson_player_state.h"

namespace orvanta {

// The movies worth holding in memory at `state`, most wanted first: while
// `paging`, the next and the previous page (within 1..PageCount) and the
// page on show; then the intro and the movies the three mode commands
// start: full text, lesson-text page 1, and word page 1 when the course has
// word pages.
QStringList MoviesToReadAhead(const ProgramState& state, bool paging);

}  // namespace orvanta
