// The movie view for real: Ruffle in the web engine under Xvfb, playing SWF
// movies that ffmpeg makes for the test, in a program folder of the test's own.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <memory>

#include "movie_view.h"
#include "tests/support/temp_program_folder.h"

namespace orvanta {
namespace {

constexpr int kStartTimeoutMs = 90000;  // the first page of a sanitized build is slow

// A movie of one colour, made by ffmpeg (FLV video in a SWF), 320 x 240.
void makeColourMovie(const QString& file, const QString& colour) {
  QDir().mkpath(QFileInfo(file).path());
  QProcess ffmpeg;
  ffmpeg.start("ffmpeg", {"-y", "-loglevel", "error", "-f", "lavfi", "-i",
                          "color=c=" + colour + ":s=320x240:d=2:r=12", "-c:v", "flv", "-f", "swf", file});
  ASSERT_TRUE(ffmpeg.waitForFinished(60000));
  ASSERT_EQ(ffmpeg.exitCode(), 0) << ffmpeg.readAllStandardError().toStdString();
}

bool near(QRgb pixel, QColor wanted) {
  return std::abs(qRed(pixel) - wanted.red()) < 48 && std::abs(qGreen(pixel) - wanted.green()) < 48 &&
         std::abs(qBlue(pixel) - wanted.blue()) < 48;
}

class MovieViewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    program_ = new TempProgramFolder;
    const QString built = ORVANTA_BUILT_PROGRAM_DIR;
    ASSERT_TRUE(QFile::link(built + "/ruffle", program_->file("ruffle")));
    ASSERT_TRUE(QFile::link(built + "/fonts", program_->file("fonts")));
    makeColourMovie(program_->file("movie/red.swf"), "red");
    makeColourMovie(program_->file("movie/1/kewen/1.swf"), "blue");
    program_->write("setting/system.ini", "[study]\nkecheng=secret\n");
    ASSERT_TRUE(QFile::link(program_->file("setting"), program_->file("movie/folder_out")));
  }
  static void TearDownTestSuite() {
    delete program_;
    program_ = nullptr;
  }

  void SetUp() override {
    view_ = std::make_unique<MovieView>(program_->path());
    view_->resize(320, 240);
    view_->show();
  }

  static QString movie(const QString& relative) { return program_->path() + "/movie/" + relative; }

  QRgb centrePixel() const {
    const QImage image = view_->grab().toImage();
    return image.pixel(image.width() / 2, image.height() / 2);
  }

  bool waitForColour(QColor wanted, int timeoutMs = kStartTimeoutMs) {
    return QTest::qWaitFor([&] { return near(centrePixel(), wanted); }, timeoutMs);
  }

  // Runs a script in the page and waits for its result.
  QVariant evaluate(const QString& script) {
    QVariant result;
    bool done = false;
    page()->runJavaScript(script, [&](const QVariant& value) {
      result = value;
      done = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 30000)) << script.toStdString();
    return result;
  }

  QWebEnginePage* page() const { return view_->findChild<QWebEngineView*>()->page(); }

  static TempProgramFolder* program_;
  std::unique_ptr<MovieView> view_;
};

TempProgramFolder* MovieViewTest::program_ = nullptr;

TEST_F(MovieViewTest, PlaysAMovieSetBeforeThePageIsReady) {
  QSignalSpy started(view_.get(), &MovieView::movieStarted);
  view_->setMovie(movie("red.swf"));
  ASSERT_TRUE(started.wait(kStartTimeoutMs));
  EXPECT_EQ(started.takeFirst().at(0).toString(), movie("red.swf"));
  EXPECT_TRUE(waitForColour(Qt::red, 10000)) << std::hex << centrePixel();
}

}  // namespace
}  // namespace orvanta
