#pragma once
// The text of a profile file: its encoding, and values read from it and
// written into it as text. A file is GB18030 (the system code page: every
// GBK file reads the same, and any Unicode text can be stored), unless it
// starts with a UTF-8 or UTF-16LE byte-order mark; a write keeps the file's
// encoding. No file access here: profile_file.h reads and writes the bytes.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <utility>
#include <vector>

namespace orvanta::profile {

enum class Encoding { kGb18030, kUtf8, kUtf16Le };

// Longest value a read delivers, in bytes of the system code page (GB18030),
// as the platform's ANSI profile call fills its 256-byte buffer.
inline constexpr qsizetype kMaxValueBytes = 255;

Encoding EncodingOf(QByteArrayView file);

// The value of `key` in `section` of `file`, or `fallback` when the section
// or key is missing. Either is cut at its first NUL and to its first
// kMaxValueBytes bytes in GB18030, without leaving half a character; the
// fallback first loses its trailing spaces, though never its first
// character ("   " gives " "), and keeps its tabs.
QString LookupText(QByteArrayView file, const QString& section, const QString& key, const QString& fallback);

// Every key of `section` with its value as LookupText gives it, in the
// order of the file; a key that matches an earlier one is left out.
std::vector<std::pair<QString, QString>> LookupSection(QByteArrayView file, const QString& section);

// Every key line of `section` with its value as LookupText reads it, in the
// order of the file, keys that repeat included.
std::vector<std::pair<QString, QString>> LookupSectionLines(QByteArrayView file, const QString& section);

// `file` with every (key, value) set in `section`, in the file's encoding.
QByteArray UpdateText(QByteArray file, const QString& section, const std::vector<std::pair<QString, QString>>& entries);

}  // namespace orvanta::profile
