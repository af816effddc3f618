#pragma once

#include <cstdint>
#include <string>

namespace orvanta {

// The caption font as the control stores it.
struct ButtonFont {
  std::string face = "MS Sans Serif";
  double size = 8.25;  // points
  int weight = 400;    // 400 normal, 700 bold
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;
  int charset = 0;

  bool operator==(const ButtonFont&) const = default;
};

}  // namespace orvanta
