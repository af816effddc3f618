#include "picture_file_loader.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>

namespace orvanta {
namespace {

struct HotSpot {
  int x = 0;
  int y = 0;
};

// A cursor file begins with the icon directory (reserved 0, type 2, count)
// and its first entry, whose planes and bit-count fields hold the hot spot.
HotSpot CursorHotSpot(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray head = file.read(14);
  if (head.size() < 14) return {};
  const auto word = [&head](int at) {
    return int(std::uint8_t(head[at])) | (int(std::uint8_t(head[at + 1])) << 8);
  };
  if (word(0) != 0 || word(2) != 2 || word(4) < 1) return {};
  return {word(10), word(12)};
}

PictureKind KindOf(const QByteArray& format) {
  if (format == "cur") return PictureKind::Cursor;
  if (format == "ico") return PictureKind::Icon;
  return PictureKind::Bitmap;
}

}  // namespace

PictureRef PictureFileLoader::Load(const std::string& path) const {
  QString file = QString::fromStdString(path);
  file.replace(u'\\', u'/');
  QImageReader reader(file);
  const QByteArray format = reader.format();
  const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
  if (image.isNull()) return nullptr;

  std::vector<std::uint32_t> argb(std::size_t(image.width()) * std::size_t(image.height()));
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
    std::copy(row, row + image.width(), argb.begin() + std::ptrdiff_t(y) * image.width());
  }
  const PictureKind kind = KindOf(format);
  const HotSpot hotSpot = kind == PictureKind::Cursor ? CursorHotSpot(file) : HotSpot{};
  return MakePicture(kind, image.width(), image.height(), std::move(argb), hotSpot.x, hotSpot.y);
}

}  // namespace orvanta
