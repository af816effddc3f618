#pragma once
// The profile-file format, on raw bytes: "[section]" lines open a section,
// "key=value" lines hold values; section and key names match without regard
// to ASCII case. CR, LF and CRLF each end a line. Lines above the first
// section header form the section "". Text encoding is the caller's business
// (profile_text.h); the format only needs to know where characters start.
#include <QByteArray>
#include <QByteArrayView>
#include <optional>
#include <utility>
#include <vector>

namespace orvanta::profile {

// How the file's bytes form characters. In GB18030 the second byte of a
// character can look like an ASCII letter or "]", so names are compared and
// headers read character by character; in UTF-8 no byte of a multi-byte
// character looks like ASCII.
enum class ByteForm { kGb18030, kUtf8 };

using Entry = std::pair<QByteArray, QByteArray>;  // key, value

// The value of `key` in `section`, blanks around it dropped and one pair of
// enclosing quotation marks removed; nullopt when the section or key is
// missing. Blanks around the names asked for are dropped. The first matching
// section and key win.
std::optional<QByteArray> LookupValue(QByteArrayView file, QByteArrayView section, QByteArrayView key,
                                      ByteForm form = ByteForm::kGb18030);

// Every key of `section` with its value, in the order of the file, each as
// LookupValue gives it: a key whose name matches an earlier one of the
// section is left out. Empty when the section is missing.
std::vector<Entry> LookupEntries(QByteArrayView file, QByteArrayView section, ByteForm form = ByteForm::kGb18030);

// Every key line of `section` with its value as LookupValue reads it, in the
// order of the file, keys that repeat included.
std::vector<Entry> LookupKeyLines(QByteArrayView file, QByteArrayView section, ByteForm form = ByteForm::kGb18030);

// `file` with each entry set in `section` (names matched as LookupValue
// does): an existing key line is replaced, a missing key is added at the end
// of its section, a missing section is added at the end of the file. Every
// other line stays byte for byte. Line breaks inside a value would split it
// into lines of its own (and could forge other keys), so each becomes a blank.
// One pass over the file, however many entries.
QByteArray UpdateValues(QByteArray file, QByteArrayView section, const std::vector<Entry>& entries,
                        ByteForm form = ByteForm::kGb18030);

}  // namespace orvanta::profile
