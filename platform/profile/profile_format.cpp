#include "platform/profile/profile_format.h"

#include <algorithm>

namespace orvanta::profile {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

QByteArrayView Trimmed(QByteArrayView text) {
  while (!text.isEmpty() && IsBlank(text.front())) text = text.sliced(1);
  while (!text.isEmpty() && IsBlank(text.back())) text.chop(1);
  return text;
}

bool SameName(QByteArrayView a, QByteArrayView b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

// One line of the file, without its line break.
struct Line {
  qsizetype begin;  // offset of the first byte
  qsizetype end;    // offset after the last byte, before "\r\n" or "\n"
  qsizetype next;   // offset of the following line
};

Line LineAt(QByteArrayView file, qsizetype begin) {
  qsizetype newline = file.indexOf('\n', begin);
  qsizetype next = newline < 0 ? file.size() : newline + 1;
  qsizetype end = newline < 0 ? file.size() : newline;
  if (end > begin && file[end - 1] == '\r') --end;
  return {begin, end, next};
}

// The name of a "[name]" line, or nullopt for any other line.
std::optional<QByteArrayView> SectionName(QByteArrayView line) {
  line = Trimmed(line);
  if (line.isEmpty() || line.front() != '[') return std::nullopt;
  qsizetype close = line.indexOf(']');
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

// Where a section's lines lie: `header` is the "[name]" line, `lastKey` the
// offset after the last non-blank line that belongs to it.
struct SectionSpan {
  Line header;
  qsizetype lastKeyEnd;  // offset of the line after the section's last key line
};

std::optional<SectionSpan> FindSection(QByteArrayView file, QByteArrayView section) {
  for (qsizetype at = 0; at < file.size();) {
    Line line = LineAt(file, at);
    at = line.next;
    auto name = SectionName(file.sliced(line.begin, line.end - line.begin));
    if (!name || !SameName(*name, section)) continue;
    SectionSpan span{line, line.next};
    while (at < file.size()) {
      Line inner = LineAt(file, at);
      QByteArrayView text = file.sliced(inner.begin, inner.end - inner.begin);
      if (SectionName(text)) break;
      if (!Trimmed(text).isEmpty()) span.lastKeyEnd = inner.next;
      at = inner.next;
    }
    return span;
  }
  return std::nullopt;
}

std::optional<Line> FindKey(QByteArrayView file, const SectionSpan& span, QByteArrayView key) {
  for (qsizetype at = span.header.next; at < span.lastKeyEnd;) {
    Line line = LineAt(file, at);
    at = line.next;
    auto kv = KeyValue(file.sliced(line.begin, line.end - line.begin));
    if (kv && SameName(kv->first, key)) return line;
  }
  return std::nullopt;
}

QByteArray LineBreakOf(QByteArrayView file) {
  qsizetype newline = file.indexOf('\n');
  if (newline > 0 && file[newline - 1] == '\r') return "\r\n";
  if (newline >= 0) return "\n";
  return "\r\n";
}

QByteArray SingleLine(QByteArray value) {
  std::replace_if(
      value.begin(), value.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return value;
}

}  // namespace

std::optional<QByteArray> LookupValue(QByteArrayView file, QByteArrayView section, QByteArrayView key) {
  auto span = FindSection(file, section);
  if (!span) return std::nullopt;
  auto line = FindKey(file, *span, key);
  if (!line) return std::nullopt;
  auto kv = KeyValue(file.sliced(line->begin, line->end - line->begin));
  return Unquoted(kv->second).toByteArray();
}

QByteArray UpdateValues(QByteArray file, QByteArrayView section, const std::vector<Entry>& entries) {
  const QByteArray lineBreak = LineBreakOf(file);
  for (const auto& [key, rawValue] : entries) {
    const QByteArray value = SingleLine(rawValue);
    auto span = FindSection(file, section);
    if (!span) {
      if (!file.isEmpty() && !file.endsWith('\n')) file += lineBreak;
      file += '[' + section.toByteArray() + ']' + lineBreak + key + '=' + value + lineBreak;
      continue;
    }
    if (auto line = FindKey(file, *span, key)) {
      QByteArrayView text = QByteArrayView(file).sliced(line->begin, line->end - line->begin);
      QByteArray storedKey = KeyValue(text)->first.toByteArray();
      file.replace(line->begin, line->end - line->begin, storedKey + '=' + value);
      continue;
    }
    QByteArray added = key + '=' + value + lineBreak;
    qsizetype at = span->lastKeyEnd;
    if (at == file.size() && !file.endsWith('\n')) added.prepend(lineBreak);
    file.insert(at, added);
  }
  return file;
}

}  // namespace orvanta::profile
