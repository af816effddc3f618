#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "button/button_font.h"
#include "button/picture.h"

namespace orvanta {

// The stored properties of one control instance: text values under names that
// compare without regard to case, at most one value per name, in the order
// they were first stored.
//
// Typed reads give the stored value converted to the property's type, or the
// default passed with the read when no entry exists; a stored value that
// cannot be converted throws PropertyValueError naming the property.
// Typed writes store the value in its text form unless it equals the default
// passed with the write, in which case the bag keeps no entry for the name.
//
// Pictures are stored as file names relative to the bag's picture folder and
// decoded by the host's PictureLoader; an empty value is an empty picture.
class PropertyBag {
 public:
  using Entry = std::pair<std::string, std::string>;

  PropertyBag() = default;
  PropertyBag(std::string pictureFolder, const PictureLoader* loader)
      : pictureFolder_(std::move(pictureFolder)), loader_(loader) {}

  std::optional<std::string> Find(std::string_view name) const;
  void Store(std::string_view name, std::string value);
  void Remove(std::string_view name);
  const std::vector<Entry>& Entries() const { return entries_; }

  std::int32_t ReadInt32(std::string_view name, std::int32_t defaultValue) const;
  bool ReadBool(std::string_view name, bool defaultValue) const;
  std::string ReadText(std::string_view name, const std::string& defaultValue) const;
  ButtonFont ReadFont(std::string_view name, const ButtonFont& defaultValue) const;
  // No entry gives none. A file that the loader cannot turn into a picture
  // (missing, unreadable, undecodable or cut short) throws
  // PropertyValueError, as any value that cannot be converted does; a bag
  // without a loader reads every named file as none.
  PictureRef ReadPicture(std::string_view name) const;

  void WriteInt32(std::string_view name, std::int32_t value, std::int32_t defaultValue);
  void WriteBool(std::string_view name, bool value, bool defaultValue);
  void WriteText(std::string_view name, const std::string& value, const std::string& defaultValue);
  void WriteFont(std::string_view name, const ButtonFont& value, const ButtonFont& defaultValue);
  // The default is none. A picture with an image is saved by the file name it
  // was loaded from; one that has no file name cannot be saved and throws
  // PropertyValueError.
  void WritePicture(std::string_view name, const PictureRef& value);

 private:
  std::vector<Entry>::iterator Locate(std::string_view name);
  std::vector<Entry>::const_iterator Locate(std::string_view name) const;

  std::vector<Entry> entries_;
  std::string pictureFolder_;
  const PictureLoader* loader_ = nullptr;
};

// Text forms of the typed values, shared by the bag and its tests.
std::optional<std::int32_t> ParseInt32(std::string_view text);
std::optional<bool> ParseBool(std::string_view text);
std::optional<ButtonFont> ParseFont(std::string_view text);
std::string FormatFont(const ButtonFont& font);

}  // namespace orvanta
