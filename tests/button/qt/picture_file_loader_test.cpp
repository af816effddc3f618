/*
 * Writes small pictures to a temporary folder with Qt's own encoders, loads them back and checks
 * kind, size, pixels and hot spot. The fixture supplies the folder, the loader and a helper that
 * saves one known picture. Error tests go through a function that turns the loader's exception
 * into a string, so success and failure can be compared as text. Damaged files are made by editing
 * or cutting bytes of files that Qt saved.
 */
#include "button/qt/picture_file_loader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using namespace orvanta;

namespace {

class PictureFiles : public ::testing::Test {
 protected:
  // A 3 x 2 picture with distinct pixels, saved in `format`.
  std::string Save(const char* name, const char* format) {
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(QColor(0x20, 0x40, 0x80));
    // The single red pixel sits in the last column of the last row, so a flipped or shifted
    // picture would fail the pixel checks.
    image.setPixel(2, 1, qRgb(0xFF, 0x00, 0x00));
    const QString path = dir_.filePath(QString::fromUtf8(name));
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot be
    // used in a function that returns a string.
    EXPECT_TRUE(image.save(path, format));
    return path.toStdString();
  }
  // Deleted with the fixture, and each test gets its own fixture, so file names may repeat between
  // tests.
  QTemporaryDir dir_;
  PictureFileLoader loader_;
};

TEST_F(PictureFiles, LosslessFormatsKeepEveryPixel) {
  for (const char* format : {"png", "bmp"}) {
    const PictureRef picture = loader_.Load(Save((std::string("skin.") + format).c_str(), format));
    ASSERT_TRUE(picture) << format;
    EXPECT_EQ(picture->kind, PictureKind::Bitmap);
    EXPECT_EQ(picture->width, 3);
    EXPECT_EQ(picture->height, 2);
    // Pixels read as 0xAARRGGBB: the fill (0x20, 0x40, 0x80) with full alpha gives 0xFF204080.
    EXPECT_EQ(picture->Pixel(0, 0), 0xFF204080u);
    EXPECT_EQ(picture->Pixel(2, 1), 0xFFFF0000u);
    EXPECT_GT(picture->himetricWidth, 0);
  }
}

TEST_F(PictureFiles, JpegAndBackslashedPaths) {
  Save("photo.jpg", "jpg");
  const std::string windowsStyle = dir_.path().toStdString() + "\\photo.jpg";
  const PictureRef picture = loader_.Load(windowsStyle);
  ASSERT_TRUE(picture);
  // Pixel values are not compared here, since JPEG is lossy.
  EXPECT_EQ(picture->width, 3);
}

// The message of the PictureFileError that loading `path` throws, or
// "loaded" when it loads.
std::string FailureOf(const PictureFileLoader& loader, const QString& path) {
  // Only PictureFileError is caught; another exception type escapes and fails the calling test.
  try {
    loader.Load(path.toStdString());
    return "loaded";
  } catch (const PictureFileError& error) {
    return error.what();
  }
}

TEST_F(PictureFiles, MissingOrUndecodableFileIsAnErrorNamingIt) {
  QFile junk(dir_.filePath("junk.jpg"));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("this is no picture");
  // Closing flushes the text to disk before the loader opens the file.
  junk.close();
  struct Case {
    QString path;
    const char* why;
  };
  const Case cases[] = {
      {dir_.filePath("absent.bmp"), "no such file"},
      {junk.fileName(), "cannot be decoded"},
      {dir_.path(), "no such file"},  // a folder
  };
  for (const Case& c : cases) {
    const std::string message = FailureOf(loader_, c.path);
    EXPECT_NE(message.find(c.path.toStdString()), std::string::npos) << message;
    EXPECT_NE(message.find(c.why), std::string::npos) << message;
  }
}

// Qt decodes a cut JPEG or BMP without complaint, grey or black where the
// data stop; whatever the format, a cut file must not load.
TEST_F(PictureFiles, FileCutShortIsAnError) {
  QImage image(40, 30, QImage::Format_RGB32);
  // The products reach 39 * 29 = 1131, so blue wraps at 256, while red and green stay below it (at
  // most 234 and 232).
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 6, y * 8, (x * y) % 256));
  for (const char* format : {"jpg", "bmp", "png", "ico"}) {
    const QString path = dir_.filePath(QStringLiteral("whole.") + format);
    ASSERT_TRUE(image.save(path, format)) << format;
    // The whole file must load first, otherwise the failures below would prove nothing about the
    // cut.
    ASSERT_EQ(FailureOf(loader_, path), "loaded") << format;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    file.close();
    for (const double kept : {0.5, 0.9}) {
      const QString cut = dir_.filePath(QStringLiteral("cut.") + format);
      QFile out(cut);
      // Both lengths reuse one file name, so the earlier, shorter content has to go.
      ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
      out.write(whole.first(qsizetype(whole.size() * kept)));
      out.close();
      // "loaded" does not contain the path, so this fails if the cut file is accepted as well as
      // if the message omits its name.
      EXPECT_NE(FailureOf(loader_, cut).find(cut.toStdString()), std::string::npos) << format << " cut at " << kept;
    }
  }
}

TEST_F(PictureFiles, JpegWithBytesAfterItsEndLoads) {
  const QString path = QString::fromStdString(Save("padded.jpg", "jpg"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::Append));
  file.write(QByteArray(16, '\0'));
  file.close();
  EXPECT_EQ(FailureOf(loader_, path), "loaded");
}

TEST_F(PictureFiles, CursorKeepsItsHotSpot) {
  // An icon file turned into a cursor: type 2, hot spot (1, 2) in the first
  // entry's planes and bit-count fields.
  const std::string path = Save("hand.ico", "ico");
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  QByteArray bytes = file.readAll();
  // The type is the little-endian word at offset 2. The first entry starts at 6, which puts the
  // hot spot's x at 10 and its y at 12, each two bytes with the low byte first.
  bytes[2] = 2;
  bytes[10] = 1;
  bytes[11] = 0;
  bytes[12] = 2;
  bytes[13] = 0;
  const QString curPath = dir_.filePath("hand.cur");
  QFile cur(curPath);
  ASSERT_TRUE(cur.open(QIODevice::WriteOnly));
  cur.write(bytes);
  cur.close();

  const PictureRef icon = loader_.Load(path);
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->kind, PictureKind::Icon);
  const PictureRef cursor = loader_.Load(curPath.toStdString());
  ASSERT_TRUE(cursor);
  EXPECT_EQ(cursor->kind, PictureKind::Cursor);
  EXPECT_EQ(cursor->hotSpotX, 1);
  EXPECT_EQ(cursor->hotSpotY, 2);
}

}  // namespace
