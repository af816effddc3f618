#include "tests/support/test_content.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

namespace orvanta::e2e {
namespace {

// Smoothing at the shape's edges and the screen's colour depth move a colour
// by a few units; the colours lie far further apart than this.
constexpr int kColourTolerance = 40;

// Bits of a SWF record, most significant first, as SWF packs its fields.
class SwfBits {
 public:
  void Put(qint64 value, int bits) {
    for (int bit = bits - 1; bit >= 0; --bit) {
      if (used_ % 8 == 0) bytes_.append(char(0));
      if ((value >> bit) & 1) bytes_[bytes_.size() - 1] = char(bytes_.back() | (0x80 >> (used_ % 8)));
      ++used_;
    }
  }
  QByteArray Bytes() const { return bytes_; }

 private:
  QByteArray bytes_;
  int used_ = 0;
};

QByteArray U16(int value) {
  return QByteArray{1, char(value)} + char(value >> 8);
}

QByteArray Tag(int code, const QByteArray& body) {
  return U16(code << 6 | 0x3f) + U16(body.size()) + U16(body.size() >> 16) + body;
}

// A movie, as lesson movies are made: a shape of one colour filling the
// stage on a white background, 12 frames a second, two seconds long. The
// stage, 376 x 276, is close to the shape of the movie area (751 x 551), so
// the movie fills it with no letterbox bars.
QByteArray ColourMovie(const QColor& colour) {
  constexpr int kWidth = 376 * 20;  // twips
  constexpr int kHeight = 276 * 20;
  constexpr int kRectBits = 15;
  SwfBits frame;
  frame.Put(kRectBits, 5);
  for (int value : {0, kWidth, 0, kHeight}) frame.Put(value, kRectBits);
  const QByteArray rect = frame.Bytes();
  SwfBits edges;
  edges.Put(0b000101, 6);  // a style change: fill style 1, move to
  edges.Put(1, 5);
  edges.Put(0, 1);
  edges.Put(0, 1);
  edges.Put(1, 1);  // fill style 1
  for (auto [vertical, delta] : {std::pair{0, kWidth}, {1, kHeight}, {0, -kWidth}, {1, -kHeight}}) {
    edges.Put(0b11, 2);  // a straight edge
    edges.Put(kRectBits - 2, 4);
    edges.Put(0, 1);  // along one axis
    edges.Put(vertical, 1);
    edges.Put(delta, kRectBits);
  }
  edges.Put(0, 6);  // end of the shape
  const QByteArray shape = U16(1) + rect + char(1) /* fill styles */ + char(0) /* solid */ + char(colour.red()) +
                           char(colour.green()) + char(colour.blue()) + char(0) /* line styles */ +
                           char(0x10) /* 1 fill bit, 0 line bits */ + edges.Bytes();
  QByteArray frames;
  for (int i = 0; i < 24; ++i) frames += Tag(1, {});  // show a frame
  const QByteArray body = rect + U16(12 * 256) + U16(24) + Tag(9, QByteArray("\xff\xff\xff", 3)) + Tag(2, shape) +
                          Tag(26, char(0x02) + U16(1) + U16(1)) /* placed at depth 1 */ + frames + Tag(0, {});
  return QByteArray("FWS\x06", 4) + U16(8 + body.size()) + U16((8 + body.size()) >> 16) + body;
}

bool MakeMovie(const QString& file, const QColor& colour, QString* why) {
  QDir().mkpath(QFileInfo(file).path());
  QFile out(file);
  if (out.open(QIODevice::WriteOnly) && out.write(ColourMovie(colour)) >= 0 && out.flush()) return true;
  *why = "cannot write " + file;
  return false;
}

bool CopyTree(const QString& from, const QString& to) {
  QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QString source = files.next();
    const QString target = to + '/' + QDir(from).relativeFilePath(source);
    QDir().mkpath(QFileInfo(target).path());
    if (!QFile::copy(source, target)) return false;
  }
  return true;
}

}  // namespace

const std::vector<TestMovie>& TestMovies() {
  static const std::vector<TestMovie> movies = {
      {"head.swf", QColor(0xc0, 0xc0, 0xc0)},      {"1/quanwen.swf", QColor(0xc0, 0xc0, 0x00)},
      {"1/kewen/1.swf", QColor(0xc0, 0x00, 0x00)}, {"1/kewen/2.swf", QColor(0x00, 0xc0, 0x00)},
      {"1/kewen/3.swf", QColor(0x00, 0x00, 0xc0)}, {"1/danci/1.swf", QColor(0xc0, 0x00, 0xc0)},
      {"1/danci/2.swf", QColor(0x00, 0xc0, 0xc0)}, {"1/danci/3.swf", QColor(0xc0, 0x60, 0x00)},
  };
  return movies;
}

bool WriteTestMovies(const QString& movieFolder, QString* why) {
  // Kept for the life of the process: later program folders copy from it.
  static std::unique_ptr<QTemporaryDir> made;
  if (!made) {
    auto folder = std::make_unique<QTemporaryDir>();
    for (const TestMovie& movie : TestMovies())
      if (!MakeMovie(folder->filePath(movie.name), movie.colour, why)) return false;
    made = std::move(folder);
  }
  if (!CopyTree(made->path(), movieFolder)) {
    *why = "cannot copy the test movies into " + movieFolder;
    return false;
  }
  return true;
}

QString CourseSettings(const QString& textPages, const QString& wordPages) {
  return QStringLiteral(
             "[study]\r\nkecheng=第一课\r\nwenjianjia=1\r\nkewen=%1\r\ndanci=%2\r\n"
             "[setup]\r\nanzhuang=shi\r\n")
      .arg(textPages, wordPages);
}

QString MovieOfColour(QRgb pixel) {
  for (const TestMovie& movie : TestMovies()) {
    if (std::abs(qRed(pixel) - movie.colour.red()) <= kColourTolerance &&
        std::abs(qGreen(pixel) - movie.colour.green()) <= kColourTolerance &&
        std::abs(qBlue(pixel) - movie.colour.blue()) <= kColourTolerance)
      return movie.name;
  }
  return {};
}

}  // namespace orvanta::e2e
