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
    image.setPixel(2, 1, qRgb(0xFF, 0x00, 0x00));
    const QString path = dir_.filePath(QString::fromUtf8(name));
    EXPECT_TRUE(image.save(path, format));
    return path.toStdString();
  }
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
  EXPECT_EQ(picture->width, 3);
}

TEST_F(PictureFiles, MissingOrUnreadableGivesNone) {
  EXPECT_FALSE(loader_.Load(dir_.filePath("absent.bmp").toStdString()));
  QFile junk(dir_.filePath("junk.jpg"));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("this is no picture");
  junk.close();
  EXPECT_FALSE(loader_.Load(junk.fileName().toStdString()));
  EXPECT_FALSE(loader_.Load(dir_.path().toStdString()));  // a folder
}

TEST_F(PictureFiles, CursorKeepsItsHotSpot) {
  // An icon file turned into a cursor: type 2, hot spot (1, 2) in the first
  // entry's planes and bit-count fields.
  const std::string path = Save("hand.ico", "ico");
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  QByteArray bytes = file.readAll();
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
