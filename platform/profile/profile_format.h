#pragma once
// The profile-file format, on raw bytes: "[section]" lines open a section,
// "key=value" lines hold values; section and key names match without regard
// to ASCII case. Text encoding is the caller's business.
#include <QByteArray>
#include <QByteArrayView>
#include <optional>
#include <utility>
#include <vector>

namespace orvanta::profile {

using Entry = std::pair<QByteArray, QByteArray>;  // key, value

// The value of `key` in `section`, blanks around it dropped and one pair of
// enclosing quotation marks removed; nullopt when the section or key is
// missing. The first matching section and key win, as with
// the Windows profile functions.
std::optional<QByteArray> LookupValue(QByteArrayView file, QByteArrayView section, QByteArrayView key);

// `file` with each entry set in `section`: an existing key line is replaced,
// a missing key is added at the end of its section, a missing section is
// added at the end of the file. Every other line stays byte for byte.
// Line breaks inside a value would split it into lines of its own (and could
// forge other keys), so each becomes a blank.
QByteArray UpdateValues(QByteArray file, QByteArrayView section, const std::vector<Entry>& entries);

}  // namespace orvanta::profile
