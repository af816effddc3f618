#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvanta {

enum class PictureKind { Bitmap, Icon, Cursor };

// A decoded picture object. A picture property holds either no object (none,
// a null PictureRef) or an object, which may hold no image (an empty picture,
// the "handle 0" case): the two are told apart everywhere.
struct Picture {
  PictureKind kind = PictureKind::Bitmap;
  int width = 0;                    // pixels
  int height = 0;                   // pixels
  std::vector<std::uint32_t> argb;  // row-major, 0xAARRGGBB, not premultiplied
  int himetricWidth = 0;            // 0.01 mm, as the picture object reports its size
  int himetricHeight = 0;
  int hotSpotX = 0;  // cursors: the pixel that is the pointer's position
  int hotSpotY = 0;
  std::string file;  // the file name a property bag gave for it; kept to save it again

  bool HasImage() const { return width > 0 && height > 0; }
  std::uint32_t Pixel(int x, int y) const { return argb[static_cast<std::size_t>(y) * width + x]; }
};

using PictureRef = std::shared_ptr<const Picture>;

// Size of n screen pixels in HIMETRIC at 96 dots per inch, rounded.
int PixelsToHimetric(int pixels);

// A picture object that holds no image.
PictureRef EmptyPicture();

// A picture of width x height pixels (row-major 0xAARRGGBB), measured in
// HIMETRIC as a 96-dpi screen shows it.
PictureRef MakePicture(PictureKind kind, int width, int height, std::vector<std::uint32_t> argb, int hotSpotX = 0,
                       int hotSpotY = 0);

// A picture file that is missing, cannot be read or cannot be decoded
// whole. The message names the file and says which.
class PictureFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Decodes picture files. Implemented by the host (file formats are its job);
// throws PictureFileError for a file it cannot turn into a picture.
class PictureLoader {
 public:
  virtual ~PictureLoader() = default;
  virtual PictureRef Load(const std::string& path) const = 0;
};

}  // namespace orvanta
