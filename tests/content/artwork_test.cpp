// The artwork copied into the program folder: every picture at the exact
// size its control has, skins without see-through pixels, a visible hover
// look, and a real Windows cursor file whose hot spot is the finger tip.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QtEndian>
#include <cstdlib>

namespace orvanta {

namespace {

QString assetPath(const QString& relative) {
  return QString(ORVANTA_BUILT_PROGRAM_DIR) + "/assets/" + relative;
}

struct Picture {
  const char* path;
  int width, height;
};

const Picture backgrounds[] = {
    {"main/mainmag.jpg", 800, 600},
    {"xzkc/image1.jpg", 400, 600},
    {"tishiform/image1.jpg", 400, 400},
};

// Up and over skins share a size; the over skin is also the latched look of
// a mode button.
const Picture skins[] = {
    {"main/kechengbtn", 80, 17},    {"main/shiyuebtn", 80, 17},     {"main/exitbtn", 49, 14},
    {"main/quanwenbtn", 80, 17},    {"main/kewenbtn", 80, 17},      {"main/cizubtn", 80, 17},
    {"main/prebtn", 80, 17},        {"main/nextbtn", 80, 17},       {"xzkc/button", 80, 17},
    {"tishiform/setupbtn", 80, 17}, {"tishiform/yihoubtn", 80, 17},
};

QImage readJpeg(const QString& relative) {
  QImageReader reader(assetPath(relative));
  EXPECT_EQ(reader.format(), "jpeg") << relative.toStdString();
  return reader.read().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

TEST(Artwork, BackgroundsAndSkinsAreJpegsOfTheirControlsSize) {
  for (const Picture& p : backgrounds) {
    SCOPED_TRACE(p.path);
    EXPECT_EQ(readJpeg(p.path).size(), QSize(p.width, p.height));
  }
  for (const Picture& p : skins) {
    for (const char* look : {"_up.jpg", "_over.jpg"}) {
      const QString path = QString(p.path) + look;
      SCOPED_TRACE(path.toStdString());
      EXPECT_EQ(readJpeg(path).size(), QSize(p.width, p.height));
    }
  }
}

// The buttons' see-through colour is pure blue: a skin pixel of exactly that
// colour would punch a hole in the button.
TEST(Artwork, SkinsHaveNoPixelOfTheSeeThroughColour) {
  for (const Picture& p : skins) {
    for (const char* look : {"_up.jpg", "_over.jpg"}) {
      const QString path = QString(p.path) + look;
      SCOPED_TRACE(path.toStdString());
      const QImage image = readJpeg(path);
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
          ASSERT_NE(image.pixel(x, y) & 0xffffff, 0x0000ffu) << "at " << x << "," << y;
    }
  }
}

TEST(Artwork, OverSkinStandsOutFromUpSkin) {
  for (const Picture& p : skins) {
    SCOPED_TRACE(p.path);
    const QImage up = readJpeg(QString(p.path) + "_up.jpg");
    const QImage over = readJpeg(QString(p.path) + "_over.jpg");
    ASSERT_EQ(up.size(), over.size());
    double difference = 0;
    for (int y = 0; y < up.height(); ++y)
      for (int x = 0; x < up.width(); ++x) difference += std::abs(qGray(up.pixel(x, y)) - qGray(over.pixel(x, y)));
    EXPECT_GT(difference / (up.width() * up.height()), 20.0) << "mean grey difference";
  }
}

TEST(Artwork, IconIs48PixelsSquare) {
  EXPECT_EQ(QImage(assetPath("icon/orvanta.png")).size(), QSize(48, 48));
  EXPECT_EQ(QImage(assetPath("icon/orvanta.ico")).size(), QSize(48, 48));
}

// The cursor file read field by field: one 32 x 32 monochrome image with its
// hot spot at (5, 0), where the hand shows an opaque black pixel: the tip of
// the index finger, the topmost part of the hand.
TEST(Artwork, HandCursorIsMonochrome32x32WithItsHotSpotAtTheFingerTip) {
  QFile file(assetPath("cursor/hand.cur"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray cur = file.readAll();
  const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(cur.constData() + at); };
  const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(cur.constData() + at); };
  ASSERT_GE(cur.size(), 22);
  EXPECT_EQ(u16(0), 0);
  EXPECT_EQ(u16(2), 2) << "resource type: cursor";
  ASSERT_EQ(u16(4), 1) << "one image";
  EXPECT_EQ(quint8(cur[6]), 32);
  EXPECT_EQ(quint8(cur[7]), 32);
  EXPECT_EQ(u16(10), 5) << "hot spot x";
  EXPECT_EQ(u16(12), 0) << "hot spot y";
  const quint32 bytes = u32(14), at = u32(18);
  ASSERT_EQ(qsizetype(at) + bytes, cur.size());
  ASSERT_EQ(bytes, 40u + 8 + 128 + 128) << "header, two colours, image and mask planes";
  EXPECT_EQ(u32(at), 40u);
  EXPECT_EQ(u32(at + 4), 32u);
  EXPECT_EQ(u32(at + 8), 64u) << "height counts image and mask";
  EXPECT_EQ(u16(at + 14), 1) << "one bit per pixel";
  EXPECT_EQ(u32(at + 40) & 0xffffff, 0x000000u) << "colour 0 black";
  EXPECT_EQ(u32(at + 44) & 0xffffff, 0xffffffu) << "colour 1 white";

  // Rows are stored bottom first, 4 bytes each, most significant bit leftmost.
  const auto bit = [&](int plane, int x, int y) {
    const int byte = at + 48 + plane * 128 + (31 - y) * 4 + x / 8;
    return (quint8(cur[byte]) >> (7 - x % 8)) & 1;
  };
  const int image = 0, mask = 1;
  EXPECT_EQ(bit(mask, 5, 0), 0) << "the hot spot is opaque";
  EXPECT_EQ(bit(image, 5, 0), 0) << "and black";
  int opaque = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      if (bit(mask, x, y)) continue;
      ++opaque;
      if (y == 0) {
        EXPECT_LE(std::abs(x - 5), 2) << "row 0 is the finger tip alone, x " << x;
      }
    }
  EXPECT_GT(opaque, 150) << "a whole hand, not a speck";

  QImageReader reader(file.fileName());
  EXPECT_EQ(reader.read().size(), QSize(32, 32)) << reader.errorString().toStdString();
}

}  // namespace orvanta
