#pragma once

namespace orvanta {

// The vendor's home page, opened in the browser when the program ends.
inline constexpr char HomePageUrl[] = "https://www.orvanta.example/";

}  // namespace orvanta
