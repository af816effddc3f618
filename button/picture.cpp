/*
 * Builds picture objects, filling in their HIMETRIC size from the pixel size.
 */
#include "button/picture.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace orvanta {

int PixelsToHimetric(int pixels) {
  // An inch is 2540 units or 96 pixels, so 81 pixels give 2143.125, rounded to 2143.
  return static_cast<int>(std::lround(pixels * 2540.0 / 96.0));
}

PictureRef EmptyPicture() {
  return std::make_shared<const Picture>();
}

PictureRef MakePicture(PictureKind kind, int width, int height, std::vector<std::uint32_t> argb, int hotSpotX,
                       int hotSpotY) {
  // Negative sides are refused first, since they would turn into huge unsigned numbers in the
  // product.
  if (width < 0 || height < 0 || argb.size() != static_cast<std::size_t>(width) * height) {
    throw std::invalid_argument("picture pixels do not match its size");
  }
  auto picture = std::make_shared<Picture>();
  picture->kind = kind;
  picture->width = width;
  picture->height = height;
  picture->argb = std::move(argb);
  picture->himetricWidth = PixelsToHimetric(width);
  picture->himetricHeight = PixelsToHimetric(height);
  picture->hotSpotX = hotSpotX;
  picture->hotSpotY = hotSpotY;
  return picture;
}

}  // namespace orvanta
