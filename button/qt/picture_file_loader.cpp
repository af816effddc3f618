/*
 * Reads a picture file into memory, decodes it with Qt and hands the pixels on as a packed ARGB
 * array. The same bytes serve three times: for decoding, for the check that the file is complete,
 * and for the icon or cursor header. Failures leave through Fail as exceptions, so a picture is
 * made only after all checks have passed.
 */
#include "button/qt/picture_file_loader.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <algorithm>

#include "button/qt/picture_file_check.h"

namespace orvanta {
namespace {

// What the header of an icon or cursor file says: a cursor (type 2) keeps
// its first entry's hot spot in the planes and bit-count fields.
struct IconHeader {
  PictureKind kind = PictureKind::Bitmap;
  int hotSpotX = 0;
  int hotSpotY = 0;
};

IconHeader ReadIconHeader(const QByteArray& file) {
  // The hot spot's last byte is at offset 13, so 14 bytes cover every read below.
  if (file.size() < 14) return {};
  // Little-endian; the unsigned casts keep bytes from 0x80 up from turning negative: 0x90 0x01
  // gives 0x0190 = 400.
  const auto word = [&file](int at) { return int(std::uint8_t(file[at])) | (int(std::uint8_t(file[at + 1])) << 8); };
  if (word(0) != 0 || word(4) < 1) return {};
  if (word(2) == 1) return {PictureKind::Icon, 0, 0};
  if (word(2) == 2) return {PictureKind::Cursor, word(10), word(12)};
  return {};
}

[[noreturn]] void Fail(const QString& file, const QString& why) {
  throw PictureFileError((file + ": " + why).toStdString());
}

QByteArray ReadWhole(const QString& file) {
  if (!QFileInfo(file).isFile()) Fail(file, QStringLiteral("no such file"));
  QFile input(file);
  if (!input.open(QIODevice::ReadOnly)) Fail(file, QStringLiteral("cannot be read: ") + input.errorString());
  return input.readAll();
}

}  // namespace

PictureRef PictureFileLoader::Load(const std::string& path) const {
  QString file = QString::fromStdString(path);
  file.replace(u'\\', u'/');
  QByteArray bytes = ReadWhole(file);
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QByteArray format = reader.format();
  // Converting a null image gives a null image, so the test below still catches a failed decode.
  const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
  if (image.isNull()) Fail(file, QStringLiteral("cannot be decoded as a picture (%1)").arg(reader.errorString()));
  if (!PictureFileIsWhole(format, bytes)) Fail(file, QStringLiteral("is cut short or damaged"));

  std::vector<std::uint32_t> argb(std::size_t(image.width()) * std::size_t(image.height()));
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
    // Rows are packed without gaps: in a picture 16 wide, row 2 starts at element 32.
    std::copy(row, row + image.width(), argb.begin() + std::ptrdiff_t(y) * image.width());
  }
  const bool iconFormat = format == "ico" || format == "cur";
  const IconHeader header = iconFormat ? ReadIconHeader(bytes) : IconHeader{};
  return MakePicture(header.kind, image.width(), image.height(), std::move(argb), header.hotSpotX, header.hotSpotY);
}

}  // namespace orvanta
