/*
 * Converts between the text of a bag file and a list of named bags. Loading reads the whole file,
 * parses it line by line and puts the path in front of any parse error; saving formats all bags
 * first and swaps the result in through a temporary file. The quoting rules of the writer mirror
 * those of the parser, so a change to one side needs the same change on the other. Comments and
 * blank lines are dropped in parsing and do not come back on saving.
 */
#include "button/bag_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "button/bag_text.h"

namespace orvanta {
namespace {

using bagtext::SameName;
using bagtext::Trim;

[[noreturn]] void Fail(std::size_t line, const std::string& message) {
  throw BagFormatError(std::string("line ").append(std::to_string(line)).append(": ").append(message));
}

// Expects the opening quote at index 0 and starts after it. The text "a\"b" in quotes gives a"b,
// while a quoted skins\ok.jpg fails on the unknown escape \o: backslashes must be doubled inside
// quotes, but not in plain values.
std::string Unquote(std::string_view quoted, std::size_t line) {
  std::string value;
  for (std::size_t i = 1; i < quoted.size(); ++i) {
    const char c = quoted[i];
    if (c == '"') {
      if (!Trim(quoted.substr(i + 1)).empty()) Fail(line, "text after the closing quote");
      return value;
    }
    if (c != '\\') {
      value += c;
      continue;
    }
    // A backslash as the last character has nothing to escape; leaving the loop reports the
    // missing quote instead of reading past the end.
    if (++i == quoted.size()) break;
    switch (quoted[i]) {
      case '"':
        value += '"';
        break;
      case '\\':
        value += '\\';
        break;
      case 'n':
        value += '\n';
        break;
      case 'r':
        value += '\r';
        break;
      case 't':
        value += '\t';
        break;
      default:
        Fail(line, std::string("unknown escape \\") + quoted[i]);
    }
  }
  Fail(line, "missing closing quote");
}

// Picks the values that would not survive plain writing: Trim would eat outer blanks, a leading
// quote would start a quoted value, and a line break would split the entry. Inner quotes and
// backslashes are no reason, so skins\ok_up.jpg stays readable.
bool NeedsQuotes(const std::string& value) {
  return !value.empty() &&
         (value.front() == '"' || value.front() == ' ' || value.front() == '\t' || value.back() == ' ' ||
          value.back() == '\t' || value.find_first_of("\n\r") != std::string::npos);
}

std::string Quote(const std::string& value) {
  std::string out = "\"";
  for (const char c : value) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += c;
    }
  }
  return out + "\"";
}

}  // namespace

std::vector<NamedBag> ParseBagText(std::string_view text, const std::string& pictureFolder,
                                   const PictureLoader* loader) {
  // Editors on Windows like to start UTF-8 files with a byte-order mark.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<NamedBag> bags;
  // Creates the unnamed bag only when an entry comes before any section. A later "[]" line then
  // counts as a duplicate.
  auto current = [&]() -> PropertyBag& {
    if (bags.empty()) bags.push_back({"", PropertyBag(pictureFolder, loader)});
    return bags.back().bag;
  };
  std::size_t lineNumber = 0;
  // Text ending in a newline yields one more, empty line, which is skipped. Without a final
  // newline, `end` is the text's size and `start` moves beyond it, ending the loop.
  for (std::size_t start = 0; start <= text.size();) {
    auto end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    auto line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    // Trim keeps a carriage return, which would otherwise hide the closing ] of a section line in
    // a CRLF file.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const auto trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#') continue;
    if (trimmed.front() == '[') {
      // Also rejects a lone "[", so the substr below has at least two characters to drop.
      if (trimmed.back() != ']') Fail(lineNumber, "a section line must end with ]");
      const auto name = Trim(trimmed.substr(1, trimmed.size() - 2));
      if (FindBag(bags, name)) Fail(lineNumber, std::string("section [").append(name).append("] appears twice"));
      bags.push_back({std::string(name), PropertyBag(pictureFolder, loader)});
      continue;
    }
    // Only the first = separates, so caption=a=b stores "a=b".
    const auto equals = trimmed.find('=');
    if (equals == std::string_view::npos || Trim(trimmed.substr(0, equals)).empty()) {
      Fail(lineNumber, "expected name=value");
    }
    const auto name = Trim(trimmed.substr(0, equals));
    const auto raw = Trim(trimmed.substr(equals + 1));
    current().Store(name, !raw.empty() && raw.front() == '"' ? Unquote(raw, lineNumber) : std::string(raw));
  }
  return bags;
}

std::string FormatBagText(const std::vector<NamedBag>& bags) {
  std::string text;
  for (const auto& [name, bag] : bags) {
    // Every bag gets its section line, the unnamed one "[]".
    text.append(1, '[').append(name).append("]\n");
    for (const auto& [key, value] : bag.Entries()) {
      text.append(key).append(1, '=').append(NeedsQuotes(value) ? Quote(value) : value).append(1, '\n');
    }
  }
  return text;
}

std::vector<NamedBag> LoadBagFile(const std::string& path, const PictureLoader* loader) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw BagFormatError(path + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  try {
    // Picture names resolve against the file's own folder: ui/main.txt gives "ui".
    return ParseBagText(text.str(), std::filesystem::path(path).parent_path().string(), loader);
  } catch (const BagFormatError& e) {
    throw BagFormatError(path + ", " + e.what());
  }
}

void SaveBagFile(const std::string& path, const std::vector<NamedBag>& bags) {
  const std::string temporary = path + ".saving";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << FormatBagText(bags);
    // Pushes buffered text out now, so that a full disk shows in the check below and not unnoticed
    // in the destructor.
    out.flush();
    if (!out) {
      out.close();
      std::filesystem::remove(temporary);
      throw BagFormatError(path + ": cannot be written");
    }
  }
  std::error_code error;
  // The stream's scope has ended, so the file is closed before it is renamed. The error_code form
  // keeps failures from surfacing as filesystem_error.
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    throw BagFormatError(path + ": cannot be replaced");
  }
}

// The pointer refers into `bags` and is valid only until that vector changes or goes away.
const PropertyBag* FindBag(const std::vector<NamedBag>& bags, std::string_view name) {
  const auto it = std::find_if(bags.begin(), bags.end(), [&](const NamedBag& b) { return SameName(b.name, name); });
  return it == bags.end() ? nullptr : &it->bag;
}

}  // namespace orvanta
