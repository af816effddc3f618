#include "button/button_ex.h"

#include "button/button_surface.h"
#include "button/icon_holder.h"

namespace orvanta {

ButtonEx::ButtonEx(ButtonHost& host)
    : host_(host),
      imgPicture_(std::make_unique<IconHolder>()),
      pictTempHighlight_(std::make_unique<ButtonSurface>(81, 33)),
      pictTempDestination_(std::make_unique<ButtonSurface>(81, 33)) {
  // 80 x 24 pixels until the instance's stored size is applied.
  host_.SetWidth(1200);
  host_.SetHeight(360);
}

ButtonEx::~ButtonEx() = default;

}  // namespace orvanta
