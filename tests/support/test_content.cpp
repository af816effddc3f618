#include "tests/support/test_content.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

#include "tests/support/swf_writer.h"

namespace orvanta::e2e {
namespace {

// Smoothing at the shape's edges and the screen's colour depth move a colour
// by a few units; the colours lie far further apart than this.
constexpr int kColourTolerance = 40;

// A movie, as lesson movies are made: a shape of one colour filling the
// stage on a white background, 12 frames a second, two seconds long. The
// stage, 376 x 276, is close to the shape of the movie area (751 x 551), so
// the movie fills it with no letterbox bars.
QByteArray ColourMovie(const QColor& colour) {
  constexpr QSize kStage(376, 276);
  QList<QByteArray> frames(24);
  frames[0] = swf::ColourShape(1, colour, 1, kStage);
  return swf::Movie(Qt::white, frames, 6, kStage);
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

QColor MovieColour(const QString& name) {
  for (const TestMovie& movie : TestMovies())
    if (movie.name == name) return movie.colour;
  return {};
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
