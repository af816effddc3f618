// Property-bag text from anywhere: parsing either succeeds or throws
// BagFormatError, every stored value converts or is refused cleanly, and
// what is written parses back to the same bags.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "button/bag_file.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvanta;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<NamedBag> bags;
  try {
    bags = ParseBagText(text, "", nullptr);
  } catch (const BagFormatError&) {
    return 0;
  }
  for (const auto& [name, bag] : bags) {
    for (const auto& [key, value] : bag.Entries()) {
      ParseInt32(value);
      ParseBool(value);
      if (const auto font = ParseFont(value); font && font->face.find(';') == std::string::npos) {
        Check(ParseFont(FormatFont(*font)) == font);
      }
    }
  }
  const auto again = ParseBagText(FormatBagText(bags), "", nullptr);
  Check(again.size() == bags.size());
  for (std::size_t i = 0; i < bags.size(); ++i) {
    Check(again[i].name == bags[i].name);
    Check(again[i].bag.Entries() == bags[i].bag.Entries());
  }
  return 0;
}
