/*
 * Reads a property-bag file into a WindowLayout in one pass over its sections: the unnamed one
 * fills the window's own fields, and a named one becomes a ControlLayout. Twips are divided down
 * to pixels, and picture names become paths under the layout file's folder. Whatever fails during
 * the pass is caught and thrown again as a LayoutError with the file's path in front. The controls
 * point into the bags the layout owns, so the two must stay together.
 */
#include "windows/layout/window_layout.h"

#include <QDir>
#include <QFileInfo>

#include "button/bag_text.h"

namespace orvanta {
namespace {

QString Text(const PropertyBag& bag, std::string_view name) {
  return QString::fromStdString(bag.ReadText(name, {}));
}

// Backslashes turn into slashes, so "pic\a.bmp" in "/app" gives "/app/pic/a.bmp". An empty name
// stays empty, as it would otherwise give the folder itself.
QString RelativeFile(const QString& folder, const QString& name) {
  if (name.isEmpty()) return {};
  return QDir(folder).filePath(QString(name).replace('\\', '/'));
}

// A picture file the window names (its icon, a picture control) must decode
// whole: a missing or damaged one makes a broken layout, not a blank area.
// The buttons' pictures are checked by their own load.
QString PictureFile(const QString& folder, const QString& name, const PictureLoader* loader) {
  const QString path = RelativeFile(folder, name);
  if (loader && !path.isEmpty()) loader->Load(path.toStdString());
  return path;
}

int Twips(const PropertyBag& bag, std::string_view name, const std::string& control) {
  // An absent value throws here, since falling back to 0 would quietly misplace the control.
  if (!bag.Find(name)) throw LayoutError(control + ": no " + std::string(name));
  return bag.ReadInt32(name, 0);
}

QRect Geometry(const PropertyBag& bag, const std::string& control) {
  auto pixels = [&](std::string_view name) { return Twips(bag, name, control) / kTwipsPerPixel; };
  return QRect(pixels("left"), pixels("top"), pixels("width"), pixels("height"));
}

}  // namespace

const ControlLayout& WindowLayout::Control(std::string_view name) const {
  for (const ControlLayout& control : controls)
    if (bagtext::SameName(control.name, name)) return control;
  throw LayoutError("no control " + std::string(name));
}

WindowLayout LoadWindowLayout(const QString& path, const PictureLoader* loader) {
  WindowLayout layout;
  const QString folder = QFileInfo(path).path();
  try {
    layout.bags = LoadBagFile(path.toStdString(), loader);
    for (const NamedBag& named : layout.bags) {
      const PropertyBag& bag = named.bag;
      if (named.name.empty()) {
        layout.caption = Text(bag, "caption");
        layout.size =
            QSize(Twips(bag, "width", "window") / kTwipsPerPixel, Twips(bag, "height", "window") / kTwipsPerPixel);
        layout.icon = PictureFile(folder, Text(bag, "icon"), loader);
        continue;
      }
      ControlLayout control;
      control.name = named.name;
      control.kind = bag.ReadText("kind", {});
      if (control.kind.empty()) throw LayoutError(named.name + ": no kind");
      control.parent = bag.ReadText("parent", {});
      control.geometry = Geometry(bag, named.name);
      control.visible = bag.ReadBool("visible", true);
      control.text = Text(bag, "text");
      control.picture = PictureFile(folder, Text(bag, "picture"), loader);
      control.tooltip = Text(bag, "tooltip");
      control.tabIndex = bag.ReadInt32("tabindex", -1);
      control.checked = bag.ReadBool("value", false);
      // The colour is read as a signed number and the cast keeps its bits. It stays unset when the
      // key is absent, so black (0) differs from no colour.
      if (bag.Find("forecolor")) control.foreColor = static_cast<std::uint32_t>(bag.ReadInt32("forecolor", 0));
      if (bag.Find("backcolor")) control.backColor = static_cast<std::uint32_t>(bag.ReadInt32("backcolor", 0));
      if (bag.Find("font")) control.font = bag.ReadFont("font", ButtonFont{});
      // Points into layout.bags, which must not be resized from here on. Moving the layout leaves
      // the bags in place.
      control.bag = &bag;
      layout.controls.push_back(std::move(control));
    }
  } catch (const std::exception& error) {
    throw LayoutError(path.toStdString() + ": " + error.what());
  }
  // Outside the try block, so the path is added once. It also catches a file without an unnamed
  // section, as a default QSize is empty.
  if (layout.size.isEmpty()) throw LayoutError(path.toStdString() + ": the window has no size");
  return layout;
}

}  // namespace orvanta
