#pragma once

#include <QCursor>
#include <cstdint>
#include <optional>

#include "button/picture.h"

namespace orvanta {

// The cursor of a pointer-shape code: 0 the default (nullopt), 1-15 the
// standard shapes, 99 the custom MouseIcon with its hot spot (nullopt when
// it has no image). Unknown codes give the default.
std::optional<QCursor> CursorFor(std::int16_t code, const PictureRef& mouseIcon);

}  // namespace orvanta
