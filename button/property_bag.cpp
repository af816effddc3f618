/*
 * Stores a control's properties as an ordered list of name and text pairs and converts them to and
 * from typed values. Reads look the name up, fall back to the caller's default when it is absent,
 * and otherwise parse the text, throwing if it does not convert. Writes compare with the default
 * first and then remove or replace the entry. Because a default leaves no trace in the bag, reader
 * and writer must pass the same one: 5 written with default 5 reads back as 0 under default 0.
 * Pictures go by file name, through the loader.
 */
#include "button/property_bag.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "button/bag_text.h"
#include "button/button_errors.h"

namespace orvanta {
namespace {

using bagtext::SameName;
using bagtext::Trim;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && SameName(text.substr(0, prefix.size()), prefix);
}

// "&H8000000F", "&H8000000F&" (the runtime's long suffix) and "0x8000000F"
// name the 32 bits directly, so system colours keep their familiar form.
std::optional<std::int32_t> ParseHex(std::string_view digits) {
  if (!digits.empty() && digits.back() == '&') digits.remove_suffix(1);
  // Eight hex digits fill 32 bits exactly, so the parse below cannot overflow.
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  std::uint32_t bits = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), bits, 16);
  // The end check refuses trailing characters: "12G" stops at the G and gives nothing.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  // Keeps the bit pattern, so "&H8000000F" comes out as the negative number -2147483633.
  return static_cast<std::int32_t>(bits);
}

std::string JoinPicturePath(const std::string& folder, std::string_view file) {
  std::string path(file);
  std::replace(path.begin(), path.end(), '\\', '/');
  // The empty-folder test and the caller's own check for an empty name keep front() off an empty
  // string. Slashes are already converted, so a name starting with a backslash also counts as
  // rooted. Otherwise "forms" and "img\ok.bmp" give "forms/img/ok.bmp".
  if (folder.empty() || path.front() == '/') return path;
  return folder + "/" + path;
}

std::string Quoted(std::string_view text) {
  return std::string(1, '"').append(text).append(1, '"');
}

}  // namespace

std::optional<std::int32_t> ParseInt32(std::string_view text) {
  text = Trim(text);
  if (StartsWithNoCase(text, "&h") || StartsWithNoCase(text, "0x")) return ParseHex(text.substr(2));
  // from_chars takes a leading minus but not a plus, so the plus is dropped here.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
  // Out-of-range numbers such as 2147483648 are refused through the error code rather than wrapped
  // or clamped.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<bool> ParseBool(std::string_view text) {
  text = Trim(text);
  if (SameName(text, "true")) return true;
  if (SameName(text, "false")) return false;
  // Any non-zero number is true, as the runtime converts numbers to booleans.
  if (const auto number = ParseInt32(text)) return *number != 0;
  return std::nullopt;
}

// face;size;weight;italic;underline;strikethrough;charset
std::optional<ButtonFont> ParseFont(std::string_view text) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const auto end = text.find(';', start);
    // The fields are views into the caller's text. A closing semicolon adds an empty last field,
    // so the count below notices it, just as it notices a face name that contains a semicolon.
    fields.push_back(Trim(text.substr(start, end == std::string_view::npos ? end : end - start)));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  if (fields.size() != 7 || fields[0].empty()) return std::nullopt;
  ButtonFont font;
  font.face = std::string(fields[0]);
  const auto [sizeEnd, sizeError] = std::from_chars(fields[1].data(), fields[1].data() + fields[1].size(), font.size);
  // from_chars also accepts "inf" and "nan". NaN would pass both range comparisons, so it needs
  // the separate finite test.
  if (sizeError != std::errc() || sizeEnd != fields[1].data() + fields[1].size() || !std::isfinite(font.size) ||
      font.size <= 0 || font.size > 2048) {
    return std::nullopt;
  }
  const auto weight = ParseInt32(fields[2]);
  const auto italic = ParseBool(fields[3]);
  const auto underline = ParseBool(fields[4]);
  const auto strikethrough = ParseBool(fields[5]);
  const auto charset = ParseInt32(fields[6]);
  // Every optional is tested here before it is dereferenced below. The charset limit matches the
  // single byte that a GDI font description has for it.
  if (!weight || *weight < 0 || *weight > 1000 || !italic || !underline || !strikethrough || !charset || *charset < 0 ||
      *charset > 255) {
    return std::nullopt;
  }
  font.weight = *weight;
  font.italic = *italic;
  font.underline = *underline;
  font.strikethrough = *strikethrough;
  font.charset = *charset;
  return font;
}

std::string FormatFont(const ButtonFont& font) {
  char size[32];
  // Without a precision, to_chars writes the shortest text that reads back as the same number,
  // which fits well within 32 characters.
  const auto end = std::to_chars(size, size + sizeof size, font.size).ptr;
  std::string text = font.face;
  // The order must match the field numbers in ParseFont, and the flags are written as numbers that
  // ParseBool takes back. A 9-point Arial of weight 400 with no styles and charset 0 becomes
  // "Arial;9;400;0;0;0;0".
  for (const std::string& field : {std::string(size, end), std::to_string(font.weight),
                                   std::string(font.italic ? "1" : "0"), std::string(font.underline ? "1" : "0"),
                                   std::string(font.strikethrough ? "1" : "0"), std::to_string(font.charset)}) {
    text.append(1, ';').append(field);
  }
  return text;
}

// Lookup, replacement and removal share this case-blind search, which is what keeps names unique
// in the list.
std::vector<PropertyBag::Entry>::iterator PropertyBag::Locate(std::string_view name) {
  return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return SameName(e.first, name); });
}

std::vector<PropertyBag::Entry>::const_iterator PropertyBag::Locate(std::string_view name) const {
  return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return SameName(e.first, name); });
}

std::optional<std::string> PropertyBag::Find(std::string_view name) const {
  const auto it = Locate(name);
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

void PropertyBag::Store(std::string_view name, std::string value) {
  const auto it = Locate(name);
  if (it == entries_.end()) {
    entries_.emplace_back(std::string(name), std::move(value));
  } else {
    // Replacing a value keeps the entry's place and the spelling its name was first stored with.
    it->second = std::move(value);
  }
}

void PropertyBag::Remove(std::string_view name) {
  const auto it = Locate(name);
  if (it != entries_.end()) entries_.erase(it);
}

std::int32_t PropertyBag::ReadInt32(std::string_view name, std::int32_t defaultValue) const {
  const auto stored = Find(name);
  if (!stored) return defaultValue;
  const auto value = ParseInt32(*stored);
  if (!value) throw PropertyValueError(std::string(name), Quoted(*stored) + " is not a 32-bit whole number");
  return *value;
}

bool PropertyBag::ReadBool(std::string_view name, bool defaultValue) const {
  const auto stored = Find(name);
  if (!stored) return defaultValue;
  const auto value = ParseBool(*stored);
  if (!value) throw PropertyValueError(std::string(name), Quoted(*stored) + " is not true, false or a number");
  return *value;
}

std::string PropertyBag::ReadText(std::string_view name, const std::string& defaultValue) const {
  // Text comes back as stored, with no trimming, so this read has no conversion that could fail.
  return Find(name).value_or(defaultValue);
}

ButtonFont PropertyBag::ReadFont(std::string_view name, const ButtonFont& defaultValue) const {
  const auto stored = Find(name);
  if (!stored) return defaultValue;
  const auto value = ParseFont(*stored);
  if (!value) {
    throw PropertyValueError(
        std::string(name),
        Quoted(*stored) + " is not a font (face;size;weight;italic;underline;strikethrough;charset)");
  }
  return *value;
}

PictureRef PropertyBag::ReadPicture(std::string_view name) const {
  const auto stored = Find(name);
  if (!stored) return nullptr;
  const auto file = Trim(*stored);
  // Decided before the loader is looked at, so an empty entry gives an empty picture even in a bag
  // without a loader.
  if (file.empty()) return EmptyPicture();
  if (!loader_) return nullptr;
  PictureRef loaded;
  try {
    loaded = loader_->Load(JoinPicturePath(pictureFolder_, file));
  } catch (const PictureFileError& error) {
    // Loader failures are turned into the same exception as other bad values, so callers of the
    // typed reads handle one type.
    throw PropertyValueError(std::string(name), error.what());
  }
  // Remember the name as written, so saving writes the same entry back.
  auto named = std::make_shared<Picture>(*loaded);
  // Set on a copy because the loaded picture is const and may be shared. It holds the stored name
  // rather than the joined path; otherwise the folder would be put in front twice after a save and
  // reload.
  named->file = std::string(file);
  return named;
}

void PropertyBag::WriteInt32(std::string_view name, std::int32_t value, std::int32_t defaultValue) {
  // Removing also drops an older value, which would otherwise come back on the next read.
  if (value == defaultValue) return Remove(name);
  Store(name, std::to_string(value));
}

void PropertyBag::WriteBool(std::string_view name, bool value, bool defaultValue) {
  if (value == defaultValue) return Remove(name);
  // True is written as -1; ParseBool accepts any non-zero number.
  Store(name, value ? "-1" : "0");
}

void PropertyBag::WriteText(std::string_view name, const std::string& value, const std::string& defaultValue) {
  if (value == defaultValue) return Remove(name);
  Store(name, value);
}

void PropertyBag::WriteFont(std::string_view name, const ButtonFont& value, const ButtonFont& defaultValue) {
  if (value == defaultValue) return Remove(name);
  Store(name, FormatFont(value));
}

void PropertyBag::WritePicture(std::string_view name, const PictureRef& value) {
  if (!value) return Remove(name);
  // Tested before the bag is touched, so a refused picture leaves the earlier entry as it was.
  if (value->HasImage() && value->file.empty()) {
    throw PropertyValueError(std::string(name), "the picture was not loaded from a file and cannot be saved");
  }
  // An empty picture is stored as empty text even if it carries a file name, and ReadPicture turns
  // that back into an empty picture instead of none.
  Store(name, value->HasImage() ? value->file : std::string());
}

}  // namespace orvanta
