#pragma once
// What each part of the main window looks like when shown as drawn: the
// places of its controls from the program's own layout table, and the
// background and skin pictures that a control's area can show.
#include <QImage>
#include <QRect>
#include <QString>
#include <map>
#include <string>
#include <string_view>

#include "tests/support/picture_search.h"
#include "windows/layout/window_layout.h"

namespace orvanta::e2e {

// What a button's area shows: the window background (the button is
// hidden), the button's up or over skin (over is also the look of a mode's
// selected picture), or something else.
enum class Look { Background, Up, Over, Other };
const char* NameOf(Look look);

class WindowLooks {
 public:
  // Reads "assets/main.layout" of `programFolder`; throws LayoutError.
  explicit WindowLooks(const QString& programFolder);

  // The control's area in window coordinates.
  QRect ControlRect(std::string_view name) const;
  const QImage& Background() const { return background_; }
  // The window's background with the spots no control covers.
  WindowPicture Picture() const { return BarePicture(layout_); }
  // Which of the button's looks `shown` (its area on the screen) is closest to.
  Look LookOf(std::string_view button, const QImage& shown) const;

 private:
  struct Skins {
    QImage up, over;
  };
  WindowLayout layout_;
  QImage background_;
  std::map<std::string, Skins, std::less<>> skins_;
};

}  // namespace orvanta::e2e
