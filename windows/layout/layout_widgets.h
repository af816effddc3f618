#pragma once
// The Qt widgets of a window layout: pictures, labels, frames, check boxes,
// option buttons and skinned buttons are made here; kinds that belong to one
// window (the movie view, the course list) are made by that window through
// a factory.
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "windows/layout/window_layout.h"

namespace orvanta {

class ButtonWidget;

class LayoutWidgets {
 public:
  using Factory = std::function<QWidget*(const ControlLayout& control, QWidget* parent)>;

  // Makes every control of `layout` as a child of `window` (or of its
  // parent control), in file order so later controls lie above, and sets the
  // tab order. `custom` makes the kinds not known here. Throws LayoutError
  // for a kind nobody knows and for a button whose stored properties cannot
  // be loaded.
  LayoutWidgets(const WindowLayout& layout, QWidget* window, const Factory& custom = {});

  QWidget* Widget(std::string_view name) const;
  ButtonWidget* Button(std::string_view name) const;
  template <class T>
  T* As(std::string_view name) const {
    return qobject_cast<T*>(Widget(name));
  }

  // The control that holds the focus when the window first opens: the first
  // in tab order that is visible, enabled and takes the focus by Tab; null
  // when there is none.
  QWidget* FirstInTabOrder() const;

 private:
  std::map<std::string, QWidget*, std::less<>> widgets_;
  std::map<std::string, ButtonWidget*, std::less<>> buttons_;
  std::vector<QWidget*> tabOrder_;  // by tab index
};

// Gives a top-level window the caption, size and icon of its layout: no
// border or title bar, not resizable, centred on the screen.
void ApplyWindowFrame(QWidget* window, const WindowLayout& layout);

}  // namespace orvanta
