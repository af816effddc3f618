#pragma once

#include <stdexcept>
#include <string>

namespace orvanta {

// A value that does not fit the 16-bit field it is passed on to
// (the runtime's error 6, "Overflow").
class OverflowError : public std::overflow_error {
 public:
  using std::overflow_error::overflow_error;
  static constexpr int kErrorNumber = 6;
};

// A stored property value that cannot be turned into its property's type.
// The message names the property and the offending text.
class PropertyValueError : public std::runtime_error {
 public:
  PropertyValueError(const std::string& property, const std::string& message)
      : std::runtime_error(property + ": " + message), property_(property) {}
  const std::string& property() const { return property_; }

 private:
  std::string property_;
};

}  // namespace orvanta
