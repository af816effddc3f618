#include "button/qt/picture_file_loader.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <algorithm>

namespace orvanta {
namespace {

// What the header of an icon or cursor file says: a cursor (type 2) keeps
// its first entry's hot spot in the planes and bit-count fields.
struct IconHeader {
  PictureKind kind = PictureKind::Bitmap;
  int hotSpotX = 0;
  int hotSpotY = 0;
};

IconHeader ReadIconHeader(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray head = file.read(14);
  if (head.size() < 14) return {};
  const auto word = [&head](int at) { return int(std::uint8_t(head[at])) | (int(std::uint8_t(head[at + 1])) << 8); };
  if (word(0) != 0 || word(4) < 1) return {};
  if (word(2) == 1) return {PictureKind::Icon, 0, 0};
  if (word(2) == 2) return {PictureKind::Cursor, word(10), word(12)};
  return {};
}

}  // namespace

PictureRef PictureFileLoader::Load(const std::string& path) const {
  QString file = QString::fromStdString(path);
  file.replace(u'\\', u'/');
  QImageReader reader(file);
  const bool iconFormat = reader.format() == "ico" || reader.format() == "cur";
  const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
  if (image.isNull()) return nullptr;

  std::vector<std::uint32_t> argb(std::size_t(image.width()) * std::size_t(image.height()));
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
    std::copy(row, row + image.width(), argb.begin() + std::ptrdiff_t(y) * image.width());
  }
  const IconHeader header = iconFormat ? ReadIconHeader(file) : IconHeader{};
  return MakePicture(header.kind, image.width(), image.height(), std::move(argb), header.hotSpotX, header.hotSpotY);
}

}  // namespace orvanta
