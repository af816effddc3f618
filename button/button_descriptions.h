#pragma once

#include <string_view>

namespace orvanta {

// One-line descriptions a design tool shows beside the control's properties
// and events. Names compare exactly; an unknown name, or a property without
// a description, gives the empty text.
std::string_view PropertyDescription(std::string_view property);
std::string_view EventDescription(std::string_view event);

}  // namespace orvanta
