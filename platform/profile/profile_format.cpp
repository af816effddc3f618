#include "platform/profile/profile_format.h"

#include <QHashFunctions>
#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "platform/profile/gb18030.h"
#include "platform/profile/profile_names.h"

namespace orvanta::profile {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

bool IsLineBreak(char c) {
  return c == '\r' || c == '\n';
}

QByteArrayView Trimmed(QByteArrayView text) {
  while (!text.isEmpty() && IsBlank(text.front())) text = text.sliced(1);
  while (!text.isEmpty() && IsBlank(text.back())) text.chop(1);
  return text;
}

qsizetype CharWidth(QByteArrayView text, qsizetype at, ByteForm form) {
  return form == ByteForm::kGb18030 ? Gb18030CharWidth(text, at) : 1;
}

// `name` with the ASCII letters that are characters of their own in lower
// case: a byte inside a multi-byte character is never folded. Two names
// are one exactly when their folded names are equal.
QByteArray FoldedName(QByteArrayView name, ByteForm form) {
  QByteArray folded = name.toByteArray();
  for (qsizetype at = 0, width = 0; at < folded.size(); at += width) {
    width = CharWidth(name, at, form);
    if (width == 1) folded[at] = FoldedLetter(folded[at]);
  }
  return folded;
}

// FoldedName(a) == FoldedName(b), byte by byte without making either: it
// runs for every line of the file that every read looks through.
bool SameName(QByteArrayView a, QByteArrayView b, ByteForm form) {
  if (a.size() != b.size()) return false;
  qsizetype charA = 0, widthA = 0, charB = 0, widthB = 0;  // the characters each byte lies in
  for (qsizetype at = 0; at < a.size(); ++at) {
    if (at == charA + widthA) {
      charA = at;
      widthA = CharWidth(a, at, form);
    }
    if (at == charB + widthB) {
      charB = at;
      widthB = CharWidth(b, at, form);
    }
    const char byteA = widthA == 1 ? FoldedLetter(a[at]) : a[at];
    const char byteB = widthB == 1 ? FoldedLetter(b[at]) : b[at];
    if (byteA != byteB) return false;
  }
  return true;
}

// One line of the file, without its line break.
struct Line {
  qsizetype begin;  // offset of the first byte
  qsizetype end;    // offset after the last byte, before "\r\n", "\n" or "\r"
  qsizetype next;   // offset of the following line
};

Line LineAt(QByteArrayView file, qsizetype begin) {
  const auto stop = std::find_if(file.begin() + begin, file.end(), IsLineBreak);
  const qsizetype end = stop - file.begin();
  qsizetype next = end;
  if (next < file.size()) next += file.sliced(next).startsWith("\r\n") ? 2 : 1;
  return {begin, end, next};
}

QByteArrayView TextOf(QByteArrayView file, const Line& line) {
  return file.sliced(line.begin, line.end - line.begin);
}

// The name of a "[name]" line, which runs to the last "]" of the line, or
// nullopt for any other line.
std::optional<QByteArrayView> SectionName(QByteArrayView line, ByteForm form) {
  line = Trimmed(line);
  if (line.isEmpty() || line.front() != '[') return std::nullopt;
  qsizetype close = -1;
  for (qsizetype at = 1; at < line.size(); at += CharWidth(line, at, form)) {
    if (line[at] == ']') close = at;
  }
  if (close < 0) return std::nullopt;
  return Trimmed(line.sliced(1, close - 1));
}

// Key and raw value of a "key=value" line; comment lines and lines without
// "=" hold no key.
std::optional<std::pair<QByteArrayView, QByteArrayView>> KeyValue(QByteArrayView line) {
  QByteArrayView trimmed = Trimmed(line);
  if (trimmed.isEmpty() || trimmed.front() == ';') return std::nullopt;
  qsizetype equals = trimmed.indexOf('=');
  if (equals < 0) return std::nullopt;
  return std::pair{Trimmed(trimmed.first(equals)), trimmed.sliced(equals + 1)};
}

QByteArrayView Unquoted(QByteArrayView value) {
  value = Trimmed(value);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.sliced(1, value.size() - 2);
  return value;
}

// Where a section's lines lie.
struct SectionSpan {
  qsizetype bodyBegin;   // offset of the line after the header (0 for the lines above the first header)
  qsizetype lastKeyEnd;  // offset of the line after the section's last non-blank line
};

SectionSpan SpanFrom(QByteArrayView file, qsizetype bodyBegin, ByteForm form) {
  SectionSpan span{bodyBegin, bodyBegin};
  for (qsizetype at = bodyBegin; at < file.size();) {
    const Line line = LineAt(file, at);
    const QByteArrayView text = TextOf(file, line);
    if (SectionName(text, form)) break;
    if (!Trimmed(text).isEmpty()) span.lastKeyEnd = line.next;
    at = line.next;
  }
  return span;
}

std::optional<SectionSpan> FindSection(QByteArrayView file, QByteArrayView section, ByteForm form) {
  if (section.isEmpty()) return SpanFrom(file, 0, form);
  for (qsizetype at = 0; at < file.size();) {
    const Line line = LineAt(file, at);
    at = line.next;
    auto name = SectionName(TextOf(file, line), form);
    if (name && SameName(*name, section, form)) return SpanFrom(file, line.next, form);
  }
  return std::nullopt;
}

std::optional<Line> FindKey(QByteArrayView file, const SectionSpan& span, QByteArrayView key, ByteForm form) {
  for (qsizetype at = span.bodyBegin; at < span.lastKeyEnd;) {
    const Line line = LineAt(file, at);
    at = line.next;
    auto kv = KeyValue(TextOf(file, line));
    if (kv && SameName(kv->first, key, form)) return line;
  }
  return std::nullopt;
}

// The file's own line break, taken from its first line; CRLF for a file
// without one.
QByteArray LineBreakOf(QByteArrayView file) {
  const Line first = LineAt(file, 0);
  if (first.next == first.end) return "\r\n";
  return file.sliced(first.end, first.next - first.end).toByteArray();
}

bool EndsInTheMiddleOfALine(QByteArrayView file) {
  return !file.isEmpty() && !IsLineBreak(file.back());
}

QByteArray SingleLine(QByteArray value) {
  std::replace_if(value.begin(), value.end(), IsLineBreak, ' ');
  return value;
}

}  // namespace

std::optional<QByteArray> LookupValue(QByteArrayView file, QByteArrayView section, QByteArrayView key, ByteForm form) {
  auto span = FindSection(file, Trimmed(section), form);
  if (!span) return std::nullopt;
  auto line = FindKey(file, *span, Trimmed(key), form);
  if (!line) return std::nullopt;
  return Unquoted(KeyValue(TextOf(file, *line))->second).toByteArray();
}

std::vector<Entry> LookupKeyLines(QByteArrayView file, QByteArrayView section, ByteForm form) {
  std::vector<Entry> lines;
  const auto span = FindSection(file, Trimmed(section), form);
  if (!span) return lines;
  for (qsizetype at = span->bodyBegin; at < span->lastKeyEnd;) {
    const Line line = LineAt(file, at);
    at = line.next;
    if (const auto kv = KeyValue(TextOf(file, line)))
      lines.emplace_back(kv->first.toByteArray(), Unquoted(kv->second).toByteArray());
  }
  return lines;
}

std::vector<Entry> LookupEntries(QByteArrayView file, QByteArrayView section, ByteForm form) {
  std::vector<Entry> entries;
  std::unordered_set<QByteArray> seen;
  for (Entry& line : LookupKeyLines(file, section, form))
    if (seen.insert(FoldedName(line.first, form)).second) entries.push_back(std::move(line));
  return entries;
}

QByteArray UpdateValues(QByteArray file, QByteArrayView section, const std::vector<Entry>& entries, ByteForm form) {
  const QByteArray lineBreak = LineBreakOf(file);
  section = Trimmed(section);
  const std::optional<SectionSpan> span = FindSection(file, section, form);
  // The section's key lines by folded name, the first of each, as FindKey
  // would find them.
  std::unordered_map<QByteArray, Line> keyLines;
  for (qsizetype at = span ? span->bodyBegin : file.size(); span && at < span->lastKeyEnd;) {
    const Line line = LineAt(file, at);
    at = line.next;
    if (const auto kv = KeyValue(TextOf(file, line))) keyLines.try_emplace(FoldedName(kv->first, form), line);
  }
  // The new text of existing lines by where they begin, and the lines added
  // at the end of the section, in the order of the entries.
  std::map<qsizetype, std::pair<Line, QByteArray>> replaced;
  std::vector<QByteArray> added;
  std::unordered_map<QByteArray, size_t> addedLines;
  for (const auto& [rawKey, rawValue] : entries) {
    const QByteArray key = SingleLine(Trimmed(rawKey).toByteArray());
    const QByteArray value = SingleLine(rawValue);
    const QByteArray folded = FoldedName(key, form);
    if (const auto existing = keyLines.find(folded); existing != keyLines.end()) {
      const Line& line = existing->second;
      replaced[line.begin] = {line, KeyValue(TextOf(file, line))->first.toByteArray() + '=' + value};
      continue;
    }
    if (const auto earlier = addedLines.find(folded); earlier != addedLines.end()) {
      QByteArray& line = added[earlier->second];
      line = KeyValue(line)->first.toByteArray() + '=' + value;
      continue;
    }
    const QByteArray text = key + '=' + value;
    // An added line is found again under the key it reads as; one that
    // reads as a comment never is.
    if (const auto readAs = KeyValue(text)) addedLines.try_emplace(FoldedName(readAs->first, form), added.size());
    added.push_back(text);
  }

  QByteArray updated;
  updated.reserve(file.size() + qsizetype(added.size()) * 32);
  qsizetype copied = 0;
  for (const auto& [begin, change] : replaced) {
    updated += QByteArrayView(file).sliced(copied, begin - copied);
    updated += change.second;
    copied = change.first.end;
  }
  const qsizetype insertAt = span ? span->lastKeyEnd : file.size();
  updated += QByteArrayView(file).sliced(copied, insertAt - copied);
  if (!added.empty()) {
    if (insertAt == file.size() && EndsInTheMiddleOfALine(file)) updated += lineBreak;
    if (!span) updated += '[' + section.toByteArray() + ']' + lineBreak;
    for (const QByteArray& line : added) updated += line + lineBreak;
  }
  updated += QByteArrayView(file).sliced(insertAt);
  return updated;
}

}  // namespace orvanta::profile
