#pragma once

namespace orvanta {

// Maps the Song-style face the windows and buttons name ("宋体", also known
// as SimSun) onto the Song-style CJK font of the desktop, with a Hangul font
// behind it for Korean text. Call once after the application object exists.
void InstallFontSubstitutions();

}  // namespace orvanta
