#pragma once
// Page counts are held as text (from the settings file or the catalogue) and
// become numbers only when a paging mode starts.
#include <QString>
#include <cstdint>

namespace orvanta {

// The page count held in `text`, as the lesson data's integer
// conversion gives it: whitespace around the number is ignored, and a number
// in plain decimal notation (optional sign, digits, optional fraction:
// "7", "+7", "-1", "2.5", "3.", ".5") is rounded half to even. Anything else
// counts as 0: empty text, letters, exponents ("1e2"), hexadecimal, digit
// group separators, non-ASCII digits, and numbers that round to a value
// outside -32768..32767.
int16_t PageCountFromText(const QString& text);

}  // namespace orvanta
