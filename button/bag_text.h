/*
 * Compares and trims names and values for the bag code without copying or consulting the locale.
 */
#pragma once

#include <algorithm>
#include <string_view>

namespace orvanta::bagtext {

// Property and section names compare without regard to (ASCII) case.
inline bool SameName(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  // The size check comes first because std::equal would otherwise read past a shorter `b`.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// Returns a view into `text`, which must outlive it.
inline std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace orvanta::bagtext
