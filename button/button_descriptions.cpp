/*
 * Looks up help texts for the control's properties and events in two constant tables. Both public
 * functions pass their table to one shared search, which scans from the top and returns the text
 * beside the first equal name. Nothing is allocated or changed at run time, so the functions can
 * be called in any order and from several threads.
 */
#include "button/button_descriptions.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace orvanta {
namespace {

using Description = std::pair<std::string_view, std::string_view>;

// Rows are not strictly sorted (ForeColor stands before Font), so a binary search would need them
// reordered first. A new row needs no count updated, since the array's length comes from its
// initializer.
constexpr Description kProperties[] = {
    {"Appearance", "Returns/sets whether or not the control is painted with 3-D effects."},
    {"BackColor", "Returns/sets the background color used to display text and graphics in the control."},
    {"Caption", "Returns/sets the text displayed in the control."},
    {"CaptionOffsetX", "Returns/sets the horizontal offset for displaying the caption."},
    {"CaptionOffsetY", "Returns/sets the vertical offset for displaying the caption."},
    {"Enabled", "Returns/sets a value that determines whether an object can respond to user-generated events."},
    {"ForeColor", "Returns/sets the foreground color used to display text and graphics in the control."},
    {"Font", "Returns/sets a Font object used to display text in the control."},
    {"HighlightColor",
     "Returns/sets the highlight color used to display text and graphics when the mouse is over the control."},
    {"HighlightPicture", "Returns/sets whether or not to highlight the object's picture with the HighlightColor."},
    {"MouseIcon", "Returns/sets a custom mouse icon."},
    {"MousePointer", "Returns/sets the type of mouse pointer displayed when over part of the control."},
    {"Picture", "Returns/sets a graphic to be displayed in the control."},
    {"PictureDisabled", "Returns/sets a graphic to be displayed in the control for the disabled state."},
    {"PictureOffsetX", "Returns/sets the horizontal offset for displaying the picture."},
    {"PictureOffsetY", "Returns/sets the vertical offset for displaying the picture."},
    {"RightToLeft", "Determines text display direction and control visual appearance on a bidirectional system."},
    {"SkinDisabled", "Returns/sets a graphic to be displayed for the control when it is disabled."},
    {"SkinDown", "Returns/sets a graphic to be displayed for the control the mouse has been pressed over it."},
    {"SkinFocus", "Returns/sets a graphic to be displayed for the control when it default."},
    {"SkinOver", "Returns/sets a graphic to be displayed for the control when the mouse is over it."},
    {"SkinUp", "Returns/sets a graphic to be displayed for the control."},
    {"Style", "Returns/sets the style for the control."},
    {"ToolTipText", "Returns/sets the text displayed when the mouse cursor is over the control."},
    {"TransparentColor", "Returns/sets the color of the Picture property to make transparent."},
    {"Value", "Returns/sets a default state for the control."},
    {"WhatsThisHelpID", "Returns/sets an associated help context ID for the control."},
};

// The names are the same ten that ButtonEx::FireEvent tells apart; an event added there has no
// description until it gets a row here.
constexpr Description kEvents[] = {
    {"Click", "Occurs when the user presses and then releases a mouse button over the control."},
    {"KeyDown", "Occurs when the user presses a key while the control has the focus."},
    {"KeyPress", "Occurs when the user presses and releases an ANSI key."},
    {"KeyUp", "Occurs when the user releases a key while the control has the focus."},
    {"MouseDown", "Occurs when the user presses the mouse button while the control has the focus."},
    {"MouseEnter", "Occurs when the user moves the mouse over the control after MouseExit event."},
    {"MouseExit", "Occurs when the user moves the mouse out of the control after MouseEnter event."},
    {"MouseMove", "Occurs when the user moves the mouse."},
    {"MouseUp", "Occurs when the user releases the mouse button while the control has the focus."},
    {"Resize", "Occurs when a form is first displayed or the size of the control changes."},
};

// Taking the array by reference lets the compiler deduce N, so the 27 properties and the 10 events
// share one function without passing a length.
template <std::size_t N>
std::string_view Lookup(const Description (&table)[N], std::string_view name) {
  // Unlike the names in a bag file, case counts here: "Caption" is found, "caption" is not.
  const auto it =
      std::find_if(std::begin(table), std::end(table), [&](const Description& d) { return d.first == name; });
  // A found text views a string literal and stays valid for the whole run. The view for an unknown
  // name has a null data(), so test it with empty() before handing data() to a C function.
  return it == std::end(table) ? std::string_view() : it->second;
}

}  // namespace

// Searches properties only: "Click" gives the empty text here, although it has a description as an
// event.
std::string_view PropertyDescription(std::string_view property) {
  return Lookup(kProperties, property);
}

// The counterpart for events, where "Caption" is the unknown name.
std::string_view EventDescription(std::string_view event) {
  return Lookup(kEvents, event);
}

}  // namespace orvanta
