#pragma once
// A window's layout table as data: a property-bag file with one section per
// control. The unnamed section at the top holds the window's own settings
// (caption, width, height, icon). Every control section gives kind, left,
// top, width, height (twips), and as needed visible, parent, text, picture,
// tooltip, tabindex, forecolor, backcolor, font and value (option buttons
// and check boxes selected at start); the sections of ButtonEx
// controls hold the button's stored properties too, which the button reads
// through its own load path.
#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "button/bag_file.h"
#include "button/button_host.h"

namespace orvanta {

struct ControlLayout {
  std::string name;
  std::string kind;    // "picture", "picturebox", "label", "frame", "ButtonEx", "movie", ...
  std::string parent;  // name of the containing control, or empty
  QRect geometry;      // pixels, relative to the parent's client area
  bool visible = true;
  QString text;
  QString picture;                         // native path, or empty
  QString tooltip;                         // the host's per-instance tooltip
  int tabIndex = -1;                       // -1 takes no part in the tab order
  bool checked = false;                    // option buttons and check boxes: selected at start
  std::optional<std::uint32_t> foreColor;  // 0x00BBGGRR text colour
  std::optional<std::uint32_t> backColor;  // 0x00BBGGRR fill; without it the control is see-through
  std::optional<ButtonFont> font;
  const PropertyBag* bag = nullptr;  // the control's stored properties
};

struct WindowLayout {
  QString caption;
  QSize size;                           // pixels
  QString icon;                         // native path, or empty
  std::vector<ControlLayout> controls;  // in file order: later ones lie above
  std::vector<NamedBag> bags;           // owns what the controls point at

  const ControlLayout& Control(std::string_view name) const;
};

class LayoutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a layout file; picture names are relative to the file's folder.
// Throws LayoutError naming the file and the control for anything missing or
// malformed, so a broken asset is told at once instead of drawn wrongly. With
// a loader, the window's icon and picture controls must decode through it
// (a missing or damaged file throws LayoutError naming it); the buttons'
// pictures are decoded when the buttons load (LayoutWidgets), and fail there
// the same way.
WindowLayout LoadWindowLayout(const QString& path, const PictureLoader* loader);

}  // namespace orvanta
