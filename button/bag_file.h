#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "button/property_bag.h"

namespace orvanta {

// The text form of stored control instances, one file per window layout:
//
//   ; comment
//   [okbtn]
//   _extentx=2117
//   skinup=skins\ok_up.jpg
//   caption="  two spaces, a \"quote\" and a line\nbreak"
//
// A "[name]" line starts the bag of one instance; entries before the first
// section belong to the bag named "" (written back as "[]"). Values are taken as written with the
// surrounding blanks removed, or quoted with \" \\ \n \r \t escapes. Text is
// UTF-8. Picture files are named relative to the bag file's folder.
struct NamedBag {
  std::string name;
  PropertyBag bag;
};

// A bag file that cannot be parsed; the message names the line.
class BagFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::vector<NamedBag> ParseBagText(std::string_view text, const std::string& pictureFolder,
                                   const PictureLoader* loader);
std::string FormatBagText(const std::vector<NamedBag>& bags);

// Throw BagFormatError also when the file cannot be read or written. Saving
// replaces the file only once the new text is completely written.
std::vector<NamedBag> LoadBagFile(const std::string& path, const PictureLoader* loader);
void SaveBagFile(const std::string& path, const std::vector<NamedBag>& bags);

// The bag of the instance named `name` (names compare without case), or null.
const PropertyBag* FindBag(const std::vector<NamedBag>& bags, std::string_view name);

}  // namespace orvanta
