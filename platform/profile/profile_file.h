#pragma once
// Profile files on disk, with text in GBK (code page 936), as the
// GetPrivateProfileStringA / WritePrivateProfileStringA pair kept them.
#include <QString>
#include <utility>
#include <vector>

namespace orvanta::profile {

// Longest value a read delivers, in bytes of the file's encoding.
inline constexpr qsizetype kMaxValueBytes = 255;

// The value of `key` in `section` of the file at `path`; `fallback` when the
// file, the section or the key is missing. The value is cut to its first
// kMaxValueBytes bytes and at its first NUL.
QString ReadProfileString(const QString& path, const QString& section, const QString& key, const QString& fallback);

// Sets every (key, value) in `section` with one atomic replacement of the
// file, so a failure leaves the file as it was. Creates the file, section and
// keys as needed. Returns false when the file could not be written.
bool WriteProfileStrings(const QString& path, const QString& section,
                         const std::vector<std::pair<QString, QString>>& entries);

// Whether `value`, once written, reads back unchanged: every character has a
// form in the file's encoding, it holds no line break and no NUL, and it fits
// in kMaxValueBytes.
bool ValueFitsFile(const QString& value);

}  // namespace orvanta::profile
