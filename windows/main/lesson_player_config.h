#pragma once
// Needs the target orvanta_home_page_option, which defines the build option.

namespace orvanta {

// The address opened in the browser when the program ends, as whoever ships
// the program set it at build time (ORVANTA_HOME_PAGE_URL); empty: none.
inline constexpr char HomePageUrl[] = ORVANTA_HOME_PAGE_URL;

}  // namespace orvanta
