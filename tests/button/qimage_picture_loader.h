#pragma once

#include <QImage>
#include <QString>

#include "button/picture.h"

namespace orvanta::testing {

// Decodes picture files for the tests the way a host does: through Qt.
// (Files cut short are the real loader's concern, tested with it.)
class QImagePictureLoader : public PictureLoader {
 public:
  PictureRef Load(const std::string& path) const override {
    QImage image(QString::fromStdString(path));
    if (image.isNull()) throw PictureFileError(path + ": missing or cannot be decoded");
    image = image.convertToFormat(QImage::Format_ARGB32);
    std::vector<std::uint32_t> argb;
    argb.reserve(static_cast<std::size_t>(image.width()) * image.height());
    for (int y = 0; y < image.height(); ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
      argb.insert(argb.end(), row, row + image.width());
    }
    return MakePicture(PictureKind::Bitmap, image.width(), image.height(), std::move(argb));
  }
};

}  // namespace orvanta::testing
