#pragma once

#include "button/picture.h"

namespace orvanta {

// Decodes picture files (JPEG, BMP, PNG, GIF, ICO, CUR) with Qt. Backslashes
// in the path are folder separators. A file that is missing, cannot be read,
// cannot be decoded or is cut short throws PictureFileError. A .cur file
// keeps the hot spot of its first image.
class PictureFileLoader : public PictureLoader {
 public:
  PictureRef Load(const std::string& path) const override;
};

}  // namespace orvanta
