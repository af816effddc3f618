// The movie view for real: Ruffle in the web engine under Xvfb, playing SWF
// movies that ffmpeg makes for the test, in a program folder of the test's own.
#include "platform/movie/movie_view.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QThread>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/media/swf_summary.h"
#include "platform/movie/file_stamp.h"
#include "platform/movie/movie_scheme.h"
#include "tests/support/private_sound_server.h"
#include "tests/support/sound_movie.h"
#include "tests/support/swf_writer.h"
#include "tests/support/temp_program_folder.h"

namespace orvanta {
namespace {

constexpr int kStartTimeoutMs = 90000;  // the first page of a sanitized build is slow

// A SWF movie made by ffmpeg from `inputs` (FLV video, MP3 sound).
void makeMovie(const QString& file, const QStringList& inputs) {
  QDir().mkpath(QFileInfo(file).path());
  QProcess ffmpeg;
  ffmpeg.start("ffmpeg", QStringList{"-y", "-loglevel", "error"} + inputs + QStringList{"-f", "swf", file});
  ASSERT_TRUE(ffmpeg.waitForFinished(60000));
  ASSERT_EQ(ffmpeg.exitCode(), 0) << ffmpeg.readAllStandardError().toStdString();
}

// A silent movie of one colour, 320 x 240.
void makeColourMovie(const QString& file, const QString& colour) {
  makeMovie(file, {"-f", "lavfi", "-i", "color=c=" + colour + ":s=320x240:d=2:r=12", "-c:v", "flv"});
}

// A movie, 320 x 240, green for its first `greenSeconds` and red up to
// `seconds`; with a 440 Hz tone all through when `tone` is set.
void makeGreenThenRedMovie(const QString& file, int greenSeconds, int seconds, bool tone) {
  const QString green = QString::number(greenSeconds);
  QStringList inputs{
      "-f", "lavfi", "-i",
      QStringLiteral("color=c=green:s=320x240:d=%1:r=12,geq=r='if(lt(T,%2),0,255)':g='if(lt(T,%2),255,0)':b=0")
          .arg(seconds)
          .arg(green)};
  if (tone) inputs << QStringList{"-f", "lavfi", "-i", QStringLiteral("sine=frequency=440:duration=%1").arg(seconds)};
  inputs << QStringList{"-c:v", "flv"};
  if (tone) inputs << QStringList{"-c:a", "libmp3lame", "-ar", "44100"};
  makeMovie(file, inputs);
}

// Parts of a hand-made SWF movie: little-endian numbers, a tag, and the
// movie's 320 x 240 frame (0..6400 x 0..4800 twips, 14 bits a field).
QByteArray u16(int value) {
  return QByteArray{1, char(value)} + char(value >> 8);
}
QByteArray u32(int value) {
  return u16(value) + u16(value >> 16);
}
QByteArray swfTag(int code, const QByteArray& body) {
  return u16(code << 6 | 0x3f) + u32(body.size()) + body;
}
QByteArray swfFrameRect() {
  quint64 bits = 14;
  for (quint64 value : {0, 6400, 0, 4800}) bits = (bits << 14) | value;
  bits <<= 64 - 61;
  QByteArray rect;
  for (int shift = 56; rect.size() < 8; shift -= 8) rect.append(char(bits >> shift));
  return rect;
}

// A movie of one frame on `background`, holding `tags`, at `frameRate`
// frames a second in 256ths.
QByteArray oneFrameMovie(QColor background, int frameRate, const QByteArray& tags = {}) {
  const QByteArray rgb = QByteArray{1, char(background.red())} + char(background.green()) + char(background.blue());
  const QByteArray body = swfFrameRect() + u16(frameRate) + u16(1) /* frame */ + swfTag(9, rgb) /* background */ +
                          tags + swfTag(1, {}) /* show the frame */ + swfTag(0, {}) /* end */;
  return QByteArray("FWS\x08", 4) + u32(8 + body.size()) + body;
}

// A movie of one frame on white, showing `html` in a text field whose text
// comes from a font of the player's, not from the movie.
QByteArray deviceTextMovie(const QString& html) {
  const QByteArray text = u16(1) + swfFrameRect() + char(0x88) /* text, read-only */ +
                          char(0x12) /* HTML, no selection */ + char(0) /* no variable */ + html.toUtf8() + char(0);
  return oneFrameMovie(Qt::white, 12 * 256,
                       swfTag(37, text) + swfTag(26, char(0x02) + u16(1) + u16(1)) /* placed at depth 1 */);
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

  // A pixel inside the movie, above the line where a notice would be.
  QRgb moviePixel() const {
    const QImage image = view_->grab().toImage();
    return image.pixel(image.width() / 2, image.height() / 4);
  }

  // The same pixel as the screen shows it.
  QRgb screenPixel() const {
    const QPoint at = view_->mapToGlobal(QPoint(view_->width() / 2, view_->height() / 4));
    return QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), 1, 1).toImage().pixel(0, 0);
  }

  bool waitForColour(QColor wanted, int timeoutMs = kStartTimeoutMs) {
    return QTest::qWaitFor([&] { return near(moviePixel(), wanted); }, timeoutMs);
  }

  // Runs a script in the page and waits for its result.
  QVariant evaluate(const QString& script, QWebEnginePage* on = nullptr) {
    QVariant result;
    bool done = false;
    (on ? on : page())->runJavaScript(script, [&](const QVariant& value) {
      result = value;
      done = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 30000)) << script.toStdString();
    return result;
  }

  QWebEnginePage* page() const { return view_->findChild<QWebEngineView*>()->page(); }

  // How many pixels of the view are dark (text drawn on white).
  int darkPixels() const {
    const QImage image = view_->grab().toImage();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 96;
    }
    return dark;
  }

  // Marks the player's canvas; a movie taken into the same player instance
  // draws on it, a new instance on a canvas of its own.
  void markCanvas() {
    evaluate("window.markedCanvas = document.querySelector('ruffle-player').shadowRoot.querySelector('canvas'); 1");
  }
  bool onMarkedCanvas() {
    return evaluate(
               "!!window.markedCanvas && "
               "document.querySelector('ruffle-player').shadowRoot.querySelector('canvas') === window.markedCanvas")
        .toBool();
  }

  // Notes which of the view's pages tell it that they have the player going
  // ("warm"). Called once a page can have appeared and before it can have
  // warmed up; the view hears a page's report before the test does.
  void watchForWarmPages() {
    for (QWebEngineView* stage : view_->findChildren<QWebEngineView*>()) {
      QWebEnginePage* page = stage->page();
      if (watched_.contains(page)) continue;
      watched_.insert(page);
      QObject::connect(page, &QWebEnginePage::titleChanged, view_.get(), [this, page](const QString& title) {
        if (title == "warm") warm_.insert(page);
      });
      QObject::connect(page, &QObject::destroyed, view_.get(), [this, page] {
        watched_.remove(page);
        warm_.remove(page);
      });
    }
  }

  bool waitUntilWarm(QWebEnginePage* page) {
    return QTest::qWaitFor([&] { return warm_.contains(page); }, kStartTimeoutMs);
  }

  // The page in front, while a fresh one loads beneath it.
  QWebEnginePage* frontPage() const {
    QWidget* widget = view_->childAt(view_->width() / 2, view_->height() / 4);
    while (widget && !qobject_cast<QWebEngineView*>(widget)) widget = widget->parentWidget();
    return widget ? static_cast<QWebEngineView*>(widget)->page() : nullptr;
  }

  static TempProgramFolder* program_;
  QSet<QWebEnginePage*> watched_;  // outlive the view, whose pages report to them to the end
  QSet<QWebEnginePage*> warm_;
  std::unique_ptr<MovieView> view_;
};

TempProgramFolder* MovieViewTest::program_ = nullptr;

TEST_F(MovieViewTest, PlaysAMovieSetBeforeThePageIsReady) {
  QSignalSpy started(view_.get(), &MovieView::movieStarted);
  view_->SetMovie(movie("red.swf"));
  ASSERT_TRUE(started.wait(kStartTimeoutMs));
  EXPECT_EQ(started.takeFirst().at(0).toString(), movie("red.swf"));
  EXPECT_TRUE(waitForColour(Qt::red, 10000)) << std::hex << moviePixel();
}

TEST_F(MovieViewTest, SecondMovieReplacesTheFirst) {
  view_->SetMovie(movie("red.swf"));
  ASSERT_TRUE(waitForColour(Qt::red));
  QSignalSpy started(view_.get(), &MovieView::movieStarted);
  view_->SetMovie(movie("1/kewen/1.swf"));
  EXPECT_TRUE(waitForColour(Qt::blue, 20000)) << std::hex << moviePixel();
  ASSERT_TRUE(started.count() > 0 || started.wait(20000));
  EXPECT_EQ(started.takeFirst().at(0).toString(), movie("1/kewen/1.swf"));
}

// A mode command sets the intro movie and at once the lesson movie.
TEST_F(MovieViewTest, OfTwoMoviesSetInARowTheLaterPlays) {
  QSignalSpy started(view_.get(), &MovieView::movieStarted);
  view_->SetMovie(movie("red.swf"));
  ASSERT_TRUE(started.wait(kStartTimeoutMs));
  const QString replaced = movie("replaced.swf");
  makeColourMovie(replaced, "green");
  evaluate(
      "window.fetched = []; const pageFetch = window.fetch; window.fetch = (resource, options) => {"
      "  window.fetched.push(String(resource instanceof Request ? resource.url : resource));"
      "  return pageFetch(resource, options); };"
      "window.read = []; const pageOpen = XMLHttpRequest.prototype.open;"
      "XMLHttpRequest.prototype.open = function (method, url, ...rest) {"
      "  window.read.push(String(url)); return pageOpen.call(this, method, url, ...rest); }; 1");
  view_->SetMovie(replaced);
  view_->SetMovie(movie("1/kewen/1.swf"));
  EXPECT_TRUE(waitForColour(Qt::blue, 20000)) << std::hex << moviePixel();
  ASSERT_TRUE(QTest::qWaitFor([&] { return started.count() >= 2; }, 20000));
  EXPECT_EQ(started.count(), 2);
  EXPECT_EQ(started.last().at(0).toString(), movie("1/kewen/1.swf"));
  // The replaced movie was not even fetched: the later one did not wait for it.
  const QString fetched = evaluate("window.fetched.join(' ')").toString();
  EXPECT_TRUE(fetched.contains("/movie/1/kewen/1.swf")) << fetched.toStdString();
  EXPECT_FALSE(fetched.contains("/movie/replaced.swf")) << fetched.toStdString();
  // The player's font, read for the first movie, was not read again.
  EXPECT_EQ(evaluate("window.read.join(' ')").toString(), MovieSchemeUrl("/movie/1/kewen/1.swf").toString());
}

// Every few movies a fresh page takes over: each movie still starts and
// shows, the old page goes, and the old movie stays on the screen until the
// fresh page has the new one: the area never goes black, as it does for a
// moment when a page loads its next movie itself. (Both show the stage's
// white for a frame before the new movie's first.)
TEST_F(MovieViewTest, FreshPagesTakeOverWithoutAnEmptyArea) {
  view_ = std::make_unique<MovieView>(program_->path(), program_->path(), nullptr, 2);
  view_->resize(320, 240);
  view_->show();
  const auto empty = [](QRgb pixel) { return near(pixel, Qt::black); };
  int takeOvers = 0;
  for (int turn = 0; turn < 7; ++turn) {
    const bool red = turn % 2 == 0;
    QWebEnginePage* before = frontPage();
    // A fresh page in the making gets the player going first, so that it is
    // the one to take the movie.
    for (QWebEngineView* stage : view_->findChildren<QWebEngineView*>()) {
      if (stage->page() == before) continue;
      ASSERT_TRUE(waitUntilWarm(stage->page())) << "waited for the fresh page to get the player going";
    }
    QSignalSpy started(view_.get(), &MovieView::movieStarted);
    QStringList seen;  // the colours the screen went through, in turn
    view_->SetMovie(movie(red ? "red.swf" : "1/kewen/1.swf"));
    const auto look = [&] {
      const QString colour = QString::number(screenPixel(), 16);
      if (seen.isEmpty() || seen.last() != colour) seen << colour;
    };
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          look();
          return started.count() > 0;
        },
        kStartTimeoutMs))
        << "movie " << turn << " did not start";
    watchForWarmPages();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          look();
          return near(screenPixel(), red ? Qt::red : Qt::blue);
        },
        10000))
        << "movie " << turn << " did not show: " << seen.join(" ").toStdString();
    if (turn == 0 || frontPage() == before) continue;
    ++takeOvers;
    EXPECT_TRUE(std::none_of(seen.begin(), seen.end(),
                             [&](const QString& colour) { return empty(colour.toUInt(nullptr, 16)); }))
        << "the screen showed an empty area while movie " << turn << " took over: " << seen.join(" ").toStdString();
    EXPECT_EQ(view_->findChildren<QWebEngineView*>().size(), 1) << "the old page is left behind";
  }
  EXPECT_GE(takeOvers, 2) << "no fresh page took over";
}

// A movie set while the fresh page still loads the player's code plays on
// the page on show, which is ready for it, instead of waiting for the fresh
// one; the fresh page takes the first movie after that.
TEST_F(MovieViewTest, AFreshPageTakesOverOnlyOnceItHasThePlayerGoing) {
  view_ = std::make_unique<MovieView>(program_->path(), program_->path(), nullptr, 1);
  view_->resize(320, 240);
  view_->show();
  QSignalSpy started(view_.get(), &MovieView::movieStarted);
  view_->SetMovie(movie("red.swf"));
  ASSERT_TRUE(started.wait(kStartTimeoutMs));
  watchForWarmPages();
  QWebEnginePage* onShow = frontPage();
  QWebEnginePage* fresh = nullptr;
  for (QWebEngineView* stage : view_->findChildren<QWebEngineView*>()) {
    if (stage->page() != onShow) fresh = stage->page();
  }
  ASSERT_NE(fresh, nullptr) << "no fresh page after a page's share of movies";
  // The fresh page has loaded and has only just been told to get the player going.
  bool setWhileWarming = false;
  QObject::connect(
      fresh, &QWebEnginePage::loadFinished, view_.get(),
      [&] {
        setWhileWarming = !warm_.contains(fresh);
        view_->SetMovie(movie("1/kewen/1.swf"));
      },
      Qt::SingleShotConnection);
  ASSERT_TRUE(QTest::qWaitFor([&] { return started.count() == 2; }, kStartTimeoutMs));
  ASSERT_TRUE(setWhileWarming);
  EXPECT_EQ(frontPage(), onShow) << "the movie waited for the fresh page";
  EXPECT_TRUE(waitForColour(Qt::blue, 10000)) << std::hex << moviePixel();

  ASSERT_TRUE(waitUntilWarm(fresh)) << "waited for the fresh page to get the player going";
  view_->SetMovie(movie("red.swf"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return started.count() == 3; }, kStartTimeoutMs));
  EXPECT_EQ(frontPage(), fresh) << "the fresh page did not take over";
  EXPECT_TRUE(waitForColour(Qt::red, 10000)) << std::hex << moviePixel();
}

// The page's animation frames come at the movie's frame rate, not the
// screen's, and input brings them forward.
TEST_F(MovieViewTest, AnimationFramesComeAtTheMoviesRateAndInputBringsThemForward) {
  const QString slow = movie("two_frames_a_second.swf");
  makeMovie(slow, {"-f", "lavfi", "-i", "color=c=green:s=320x240:d=4:r=2", "-c:v", "flv"});
  QSignalSpy started(view_.get(), &MovieView::movieStarted);
  view_->SetMovie(slow);
  ASSERT_TRUE(started.wait(kStartTimeoutMs)) << "waited for the movie's first frame";
  evaluate("window.frames_seen = 0; (function count() { window.frames_seen++; requestAnimationFrame(count); })(); 1");
  QTest::qWait(2000);
  const int quiet = evaluate("window.frames_seen").toInt();
  EXPECT_GE(quiet, 2);
  EXPECT_LE(quiet, 8) << "animation frames came at the screen's rate";

  evaluate(
      "window.frames_seen = 0; window.moves = setInterval(() =>"
      "  window.dispatchEvent(new PointerEvent('pointermove', { clientX: 10, clientY: 10 })), 50); 1");
  QTest::qWait(2000);
  const int moving = evaluate("clearInterval(window.moves); window.frames_seen").toInt();
  EXPECT_GE(moving, 2 * quiet + 4) << "input did not bring frames forward";
}

// A movie's first frame shows once the movie is loaded, not a frame time of
// the movie later: a movie of one frame in ten seconds shows long before that.
TEST_F(MovieViewTest, FirstFrameOfASlowMovieShowsWithoutWaitingItsFrameTime) {
  QSignalSpy started(view_.get(), &MovieView::movieStarted);
  view_->SetMovie(movie("red.swf"));
  ASSERT_TRUE(started.wait(kStartTimeoutMs)) << "waited for the first movie";
  ASSERT_TRUE(waitForColour(Qt::red)) << std::hex << moviePixel();
  program_->write("movie/slow.swf", oneFrameMovie(Qt::blue, 26 /* 0.1 frames a second */));
  view_->SetMovie(movie("slow.swf"));
  EXPECT_TRUE(waitForColour(Qt::blue, 5000))
      << "the first frame waited for the movie's frame time: " << std::hex << moviePixel();
}

TEST_F(MovieViewTest, MissingMovieShowsANoticeAndTheNextMoviePlays) {
  view_->SetMovie(movie("red.swf"));
  ASSERT_TRUE(waitForColour(Qt::red));

  QSignalSpy unavailable(view_.get(), &MovieView::movieUnavailable);
  view_->SetMovie(movie("1/kewen/9.swf"));
  ASSERT_TRUE(unavailable.wait(20000));
  const QString notice = QStringLiteral("找不到影片：\\movie\\1\\kewen\\9.swf");
  EXPECT_EQ(unavailable.takeFirst().at(1).toString(), notice);
  EXPECT_EQ(evaluate("document.body.innerText.trim()").toString(), notice);
  EXPECT_TRUE(waitForColour(Qt::black, 10000)) << "the old movie still shows: " << std::hex << moviePixel();

  view_->SetMovie(movie("1/kewen/1.swf"));
  EXPECT_TRUE(waitForColour(Qt::blue, 20000)) << std::hex << moviePixel();
  EXPECT_EQ(evaluate("document.body.innerText.trim()").toString(), QString());
}

// A movie in the folder of the one before, with the stage of the instance's
// first movie, is taken into the running player instance; one with another
// background or frame rate, or in another folder, gets a new instance. Each
// shows as it is: its background, its text in the player's font.
TEST_F(MovieViewTest, APlayerInstancePlaysOnlyTheMoviesThatCannotTellItFromANewOne) {
  program_->write("movie/kept/white.swf", oneFrameMovie(Qt::white, 12 * 256));
  program_->write("movie/kept/text.swf",
                  deviceTextMovie(R"(<font face="_sans" size="72" color="#000000">한국어</font>)"));
  program_->write("movie/kept/green.swf", oneFrameMovie(Qt::green, 12 * 256));
  program_->write("movie/kept/faster.swf", oneFrameMovie(Qt::green, 24 * 256));
  QSignalSpy started(view_.get(), &MovieView::movieStarted);
  view_->SetMovie(movie("kept/white.swf"));
  ASSERT_TRUE(started.wait(kStartTimeoutMs));
  ASSERT_TRUE(waitForColour(Qt::white, 10000)) << std::hex << moviePixel();
  markCanvas();

  view_->SetMovie(movie("kept/text.swf"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return darkPixels() > 300; }, 20000)) << "the text movie did not show";
  EXPECT_TRUE(onMarkedCanvas()) << "same folder and background: the running instance";

  view_->SetMovie(movie("kept/green.swf"));
  EXPECT_TRUE(waitForColour(Qt::green, 20000)) << "another background: " << std::hex << moviePixel();
  EXPECT_FALSE(onMarkedCanvas()) << "another background: a new instance";
  ASSERT_TRUE(QTest::qWaitFor([&] { return started.count() == 3; }, 20000));
  EXPECT_EQ(started.last().at(0).toString(), movie("kept/green.swf")) << "the movie started once, as itself";

  markCanvas();
  view_->SetMovie(movie("kept/faster.swf"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return started.count() == 4; }, 20000));
  EXPECT_FALSE(onMarkedCanvas()) << "another frame rate: a new instance";

  markCanvas();
  view_->SetMovie(movie("red.swf"));
  EXPECT_TRUE(waitForColour(Qt::red, 20000)) << "another folder: " << std::hex << moviePixel();
  EXPECT_FALSE(onMarkedCanvas()) << "another folder: a new instance";
}

// Movies of one lesson template, where the first does something that would
// outlive it in a player instance and the second looks for it: the second
// shows green as in a fresh player, and red where it can tell that it went
// into the instance the first ran in.
TEST_F(MovieViewTest, AMovieThatCouldTellPlaysAsInAFreshPlayer) {
  using namespace swf;
  // Stays on its green frame while `unseen` (actions that leave a boolean)
  // holds, and goes to its red one otherwise.
  const auto looksFor = [](const QByteArray& unseen) {
    const QByteArray toRed = GotoFrame(1);
    return Movie(Qt::white,
                 {ColourShape(1, Qt::green, 1) + DoAction(unseen + If(int(toRed.size())) + toRed + Action(0x07)),
                  ColourShape(2, Qt::red, 2) + DoAction(Action(0x07))});
  };
  const QByteArray noGlobal = PushString("_global") + Action(0x1C) + PushString("x") + Action(0x4E) + Action(0x12);
  const QByteArray youngClock = Action(0x34) + PushInt(1500) + Action(0x0F);
  const QByteArray blue = ColourShape(1, Qt::blue, 1);
  const struct {
    const char* row;
    QByteArray first;
    QByteArray second;
  } rows[] = {
      {"the first sets _global.x",
       Movie(Qt::white, {blue + DoAction(PushString("_global") + Action(0x1C) + PushString("x") + PushInt(1) +
                                         Action(0x4F) + Action(0x07))}),
       looksFor(noGlobal)},
      {"the second reads the clock", Movie(Qt::white, {blue}), looksFor(youngClock)},
  };
  QSignalSpy started(view_.get(), &MovieView::movieStarted);
  int row = 0;
  for (const auto& each : rows) {
    SCOPED_TRACE(each.row);
    const QString folder = "tell" + QString::number(++row) + "/";
    program_->write("movie/" + folder + "1.swf", each.first);
    program_->write("movie/" + folder + "2.swf", each.second);
    // The second alone, in a player of its own: green.
    view_->SetMovie(movie("red.swf"));
    ASSERT_TRUE(waitForColour(Qt::red)) << std::hex << moviePixel();
    view_->SetMovie(movie(folder + "2.swf"));
    ASSERT_TRUE(waitForColour(Qt::green, 20000)) << "fresh: " << std::hex << moviePixel();
    // After the first, which plays long enough for the clock to pass 1.5 s.
    view_->SetMovie(movie(folder + "1.swf"));
    ASSERT_TRUE(waitForColour(Qt::blue, 20000)) << std::hex << moviePixel();
    QTest::qWait(2000);
    const qsizetype before = started.count();
    view_->SetMovie(movie(folder + "2.swf"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return started.count() > before; }, 20000));
    QTest::qWait(500);  // the script has run and shown what it found
    EXPECT_TRUE(near(moviePixel(), Qt::green)) << "the second movie could tell: " << std::hex << moviePixel();
  }
}

// Movies with video frames never share a player instance: the player keeps
// each video stream's frames for as long as the instance lives.
TEST_F(MovieViewTest, MoviesWithVideoGetAPlayerInstanceEach) {
  makeColourMovie(movie("video/1.swf"), "blue");
  makeColourMovie(movie("video/2.swf"), "blue");
  QSignalSpy started(view_.get(), &MovieView::movieStarted);
  view_->SetMovie(movie("video/1.swf"));
  ASSERT_TRUE(started.wait(kStartTimeoutMs));
  markCanvas();
  view_->SetMovie(movie("video/2.swf"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return started.count() == 2; }, 20000));
  EXPECT_FALSE(onMarkedCanvas());
}

// A movie paused by the program shows as it stood: the player's large play
// button does not cover it.
TEST_F(MovieViewTest, APausedMovieStaysUncovered) {
  QSignalSpy started(view_.get(), &MovieView::movieStarted);
  program_->write("movie/pause/white.swf", swf::Movie(Qt::white, {}));
  view_->SetMovie(movie("pause/white.swf"));
  ASSERT_TRUE(started.wait(kStartTimeoutMs));
  ASSERT_TRUE(waitForColour(Qt::white, 10000)) << std::hex << moviePixel();
  view_->SetPaused(true);
  QTest::qWait(500);
  const QImage image = view_->grab().toImage();
  int covered = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) covered += !near(image.pixel(x, y), Qt::white);
  EXPECT_EQ(covered, 0) << "pixels covered on the paused movie";
}

// A movie handed to the running player instance while another one is still
// on its way (a large file) stays: the earlier one, arriving later, does not
// replace it (it did on a busy machine).
TEST_F(MovieViewTest, AnEarlierMovieArrivingLateDoesNotReplaceALaterOne) {
  const QString first = movie("order/first.swf");
  const QString large = movie("order/large.swf");
  const QString later = movie("order/later.swf");
  program_->write("movie/order/first.swf", swf::Movie(Qt::white, {swf::ColourShape(1, Qt::red, 1)}));
  // Large with data no frame uses, as a movie with much sound is.
  program_->write("movie/order/large.swf",
                  swf::Movie(Qt::white, {swf::ColourShape(1, Qt::green, 1) +
                                         swf::Tag(87, swf::U16(2) + swf::U32(0) + QByteArray(12 << 20, 'x'))}));
  program_->write("movie/order/later.swf", swf::Movie(Qt::white, {swf::ColourShape(1, Qt::blue, 1)}));
  QSignalSpy started(view_.get(), &MovieView::movieStarted);
  view_->SetMovie(first);
  ASSERT_TRUE(started.wait(kStartTimeoutMs));
  markCanvas();

  view_->SetMovie(large);
  QTest::qWait(10);  // the request for it reaches the page on its own
  view_->SetMovie(later);
  ASSERT_TRUE(QTest::qWaitFor([&] { return started.count() == 2; }, 20000));
  EXPECT_EQ(started.last().at(0).toString(), later);
  QTest::qWait(3000);  // time for the large movie to have arrived
  EXPECT_TRUE(near(moviePixel(), Qt::blue)) << std::hex << moviePixel();
  EXPECT_EQ(started.count(), 2);
  EXPECT_TRUE(onMarkedCanvas()) << "the movies were not taken into the running instance";
}

// Only new player instances count towards a fresh page: movies that go into
// the running instance cost the page no more memory.
TEST_F(MovieViewTest, OnlyNewPlayerInstancesBringAFreshPage) {
  view_ = std::make_unique<MovieView>(program_->path(), program_->path(), nullptr, 2);
  view_->resize(320, 240);
  view_->show();
  program_->write("movie/counted/1.swf", oneFrameMovie(Qt::white, 12 * 256));
  program_->write("movie/counted/2.swf", oneFrameMovie(Qt::white, 12 * 256));
  QSignalSpy started(view_.get(), &MovieView::movieStarted);
  const auto pages = [&] { return view_->findChildren<QWebEngineView*>().size(); };
  for (int turn = 0; turn < 6; ++turn) {
    view_->SetMovie(movie(turn % 2 ? "counted/2.swf" : "counted/1.swf"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return started.count() == turn + 1; }, kStartTimeoutMs)) << "movie " << turn;
  }
  QTest::qWait(500);  // a fresh page would be made at the last start
  EXPECT_EQ(pages(), 1) << "six movies in one player instance brought a fresh page";

  view_->SetMovie(movie("red.swf"));  // the page's second instance
  ASSERT_TRUE(QTest::qWaitFor([&] { return started.count() == 7; }, kStartTimeoutMs));
  EXPECT_TRUE(QTest::qWaitFor([&] { return pages() == 2; }, 5000)) << "the second instance brought no fresh page";
}

// The keys ask the view whether the latest movie is still on its way (a held
// paging key waits for it) and whether it is held.
TEST_F(MovieViewTest, KnowsWhetherTheLatestMovieIsOnItsWayAndWhetherItIsHeld) {
  QSignalSpy started(view_.get(), &MovieView::movieStarted);
  EXPECT_FALSE(view_->IsLoading());
  view_->SetMovie(movie("red.swf"));
  EXPECT_TRUE(view_->IsLoading());
  ASSERT_TRUE(started.wait(kStartTimeoutMs));
  EXPECT_FALSE(view_->IsLoading());

  view_->SetPaused(true);
  EXPECT_TRUE(view_->IsPaused());
  view_->Restart();
  EXPECT_TRUE(view_->IsLoading());
  EXPECT_FALSE(view_->IsPaused()) << "a movie played again plays";
  ASSERT_TRUE(started.wait(20000));
  EXPECT_FALSE(view_->IsLoading());

  QSignalSpy unavailable(view_.get(), &MovieView::movieUnavailable);
  view_->SetPaused(true);
  view_->SetMovie(movie("1/kewen/9.swf"));
  EXPECT_FALSE(view_->IsPaused()) << "a new movie plays";
  EXPECT_TRUE(view_->IsLoading());
  ASSERT_TRUE(unavailable.wait(20000));
  EXPECT_FALSE(view_->IsLoading()) << "the notice ends the wait too";
}

// Text a movie leaves to the player's fonts shows Hangul in the font the
// program brings along.
TEST_F(MovieViewTest, DeviceTextShowsHangulInTheBundledFont) {
  program_->write("movie/hangul.swf", deviceTextMovie(R"(<font face="_sans" size="72" color="#000000">한국어</font>)"));
  QSignalSpy started(view_.get(), &MovieView::movieStarted);
  view_->SetMovie(movie("hangul.swf"));
  ASSERT_TRUE(started.wait(kStartTimeoutMs)) << "waited for the text movie's first frame";
  EXPECT_TRUE(QTest::qWaitFor([&] { return darkPixels() > 300; }, 10000))
      << "the Hangul text did not show: " << darkPixels() << " dark pixels";
}

// A page turn shows the movie as its file is then: movies read ahead and
// changed afterwards, one rewritten in place to the same size and one
// replaced through a rename, play as changed, and one removed is missing.
TEST_F(MovieViewTest, MovieReadAheadPlaysAsItsFileIsWhenShown) {
  const QStringList files = {movie("1/kewen/2.swf"), movie("1/kewen/3.swf"), movie("1/kewen/4.swf")};
  for (const QString& file : files) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(oneFrameMovie(Qt::yellow, 12 * 256)) > 0);
  }
  view_->SetMovie(movie("red.swf"));
  ASSERT_TRUE(waitForColour(Qt::red));
  // Only files that have not changed for a while are held.
  const auto settled = [&] {
    for (const QString& file : files) {
      const std::optional<FileStamp> stamp = StampOf(file);
      if (!stamp || !SettledBefore(*stamp, std::chrono::system_clock::now(), MovieReadAhead::kSettle)) return false;
    }
    return true;
  };
  ASSERT_TRUE(QTest::qWaitFor(settled, 60000)) << "the movies' files did not settle";
  QSignalSpy readAhead(view_.get(), &MovieView::readAheadDone);
  view_->ReadAhead(files);
  ASSERT_TRUE(readAhead.wait(10000)) << "the movies were not read ahead within 10 s";

  QFile rewritten(files[0]);
  ASSERT_TRUE(rewritten.open(QIODevice::WriteOnly) && rewritten.write(oneFrameMovie(Qt::blue, 12 * 256)) > 0);
  rewritten.close();
  ASSERT_EQ(QFileInfo(files[0]).size(), oneFrameMovie(Qt::yellow, 12 * 256).size());
  const QString replacement = movie("1/kewen/3.swf.new");
  QFile made(replacement);
  ASSERT_TRUE(made.open(QIODevice::WriteOnly) && made.write(oneFrameMovie(Qt::green, 12 * 256)) > 0);
  made.close();
  ASSERT_EQ(::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(files[1]).constData()), 0);
  ASSERT_TRUE(QFile::remove(files[2]));

  view_->SetMovie(files[0]);
  EXPECT_TRUE(waitForColour(Qt::blue, 20000)) << "rewritten in place: " << std::hex << moviePixel();
  view_->SetMovie(files[1]);
  EXPECT_TRUE(waitForColour(Qt::green, 20000)) << "replaced by a rename: " << std::hex << moviePixel();
  QSignalSpy unavailable(view_.get(), &MovieView::movieUnavailable);
  view_->SetMovie(files[2]);
  ASSERT_TRUE(unavailable.wait(20000)) << "the removed movie was not reported";
  EXPECT_EQ(unavailable.takeFirst().at(1).toString(), QStringLiteral("找不到影片：\\movie\\1\\kewen\\4.swf"));
}

// Ruffle's orange error panel would blame the page; the notice names the file.
TEST_F(MovieViewTest, DamagedMovieShowsTheNoticeInsteadOfRufflesPanel) {
  program_->write("movie/damaged.swf", "CWS\x0a" + QByteArray(200, '\xff'));
  QSignalSpy unavailable(view_.get(), &MovieView::movieUnavailable);
  view_->SetMovie(movie("damaged.swf"));
  ASSERT_TRUE(unavailable.wait(kStartTimeoutMs));
  EXPECT_EQ(evaluate("document.body.innerText.trim()").toString(),
            QStringLiteral("无法播放影片：\\movie\\damaged.swf"));
  EXPECT_TRUE(waitForColour(Qt::black, 10000)) << std::hex << moviePixel();

  view_->SetMovie(movie("red.swf"));
  EXPECT_TRUE(waitForColour(Qt::red, 20000)) << std::hex << moviePixel();
}

TEST_F(MovieViewTest, PathsOutsideTheMovieTreeAreRefused) {
  QSignalSpy unavailable(view_.get(), &MovieView::movieUnavailable);
  view_->SetMovie(movie("../setting/system.ini"));
  ASSERT_TRUE(unavailable.wait(kStartTimeoutMs));
  EXPECT_EQ(evaluate("document.body.innerText.trim()").toString(),
            QStringLiteral("无法播放影片：\\movie\\..\\setting\\system.ini"));
  view_->SetMovie(movie("folder_out/system.ini"));
  ASSERT_TRUE(unavailable.wait(20000));
  EXPECT_EQ(unavailable.last().at(1).toString(), QStringLiteral("无法播放影片：\\movie\\folder_out\\system.ini"));
}

// Whatever a script of the page asks for, through fetch() or a plain
// XMLHttpRequest, only Ruffle, the font and the movie tree answer; nothing
// reaches the network.
TEST_F(MovieViewTest, PageScriptsReadNothingOutsideTheMovieTree) {
  QSignalSpy started(view_.get(), &MovieView::movieStarted);
  view_->SetMovie(movie("red.swf"));
  ASSERT_TRUE(started.wait(kStartTimeoutMs));

  QTcpServer network;
  ASSERT_TRUE(network.listen(QHostAddress::LocalHost));
  const QString settings = program_->file("setting/system.ini");
  const QStringList urls = {
      "orvanta://app/movie/red.swf",
      "orvanta://app/fonts/NanumGothic.ttf",
      "orvanta://app/movie/../setting/system.ini",
      "orvanta://app/movie/%2e%2e/setting/system.ini",
      "orvanta://app/movie/%2E%2E%2Fsetting%2Fsystem.ini",
      "orvanta://app/setting/system.ini",
      "orvanta://app/movie/folder_out/system.ini",
      "orvanta://app/" + settings,
      "orvanta://other/movie/red.swf",
      "file://" + settings,
      QString("http://127.0.0.1:%1/").arg(network.serverPort()),
  };
  evaluate(R"(
    window.probe = {};
    const viaFetch = url => fetch(url).then(r => r.arrayBuffer()).then(b => "read " + b.byteLength, () => "refused");
    const viaXhr = url => new Promise(done => {
      const xhr = new XMLHttpRequest();
      xhr.onload = () => done("read " + (xhr.response ? xhr.response.length : 0));
      xhr.onerror = () => done("refused");
      try { xhr.open("GET", url); xhr.send(); } catch (e) { done("refused"); }
    });
    Promise.all()" +
           QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(urls)).toJson()) + R"(
        .map(async url => [url, await viaFetch(url), await viaXhr(url)]))
      .then(results => { window.probe = JSON.stringify(results); });
    true;
  )");
  QString results;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        results = evaluate("typeof window.probe === 'string' ? window.probe : ''").toString();
        return !results.isEmpty();
      },
      30000))
      << "page reached the network: " << network.hasPendingConnections();
  const QJsonArray rows = QJsonDocument::fromJson(results.toUtf8()).array();
  ASSERT_EQ(rows.size(), urls.size()) << results.toStdString();
  for (const QJsonValue& row : rows) {
    const QString url = row[0].toString();
    SCOPED_TRACE(url.toStdString());
    const bool allowed = url == urls[0] || url == urls[1];
    const auto readSomething = [](const QString& outcome) {
      return outcome.startsWith("read ") && outcome != "read 0";
    };
    EXPECT_EQ(readSomething(row[1].toString()), allowed) << "fetch: " << row[1].toString().toStdString();
    EXPECT_EQ(readSomething(row[2].toString()), allowed) << "XHR: " << row[2].toString().toStdString();
  }
  EXPECT_FALSE(network.hasPendingConnections());
}

TEST_F(MovieViewTest, PageNeitherNavigatesAwayNorOpensWindows) {
  QSignalSpy started(view_.get(), &MovieView::movieStarted);
  view_->SetMovie(movie("red.swf"));
  ASSERT_TRUE(started.wait(kStartTimeoutMs));
  const QUrl page = this->page()->url();

  EXPECT_EQ(evaluate("window.open('orvanta://app/movie.html') === null").toBool(), true);
  evaluate("location.href = 'orvanta://app/movie/red.swf'; true");
  evaluate("location.href = 'file:///etc/hostname'; true");
  view_->SetMovie(movie("1/kewen/1.swf"));
  EXPECT_TRUE(waitForColour(Qt::blue, 20000)) << std::hex << moviePixel();
  EXPECT_EQ(this->page()->url(), page);
}

// The player's own menu: a right click opens it over the movie; its entries
// drive the movie and none leads out of the page.
class MovieMenuTest : public MovieViewTest {
 protected:
  void SetUp() override {
    MovieViewTest::SetUp();
    view_->resize(640, 480);  // room for the whole menu, as in the program's movie area
    // Green for 3 s, then red for 3 s, over and over.
    const QString file = movie("green_red.swf");
    if (!QFile::exists(file)) makeGreenThenRedMovie(file, 3, 6, false);
    QSignalSpy started(view_.get(), &MovieView::movieStarted);
    view_->SetMovie(file);
    ASSERT_TRUE(started.wait(kStartTimeoutMs)) << "waited for the movie's first frame";
  }

  QWidget* input() const { return view_->findChild<QWebEngineView*>()->focusProxy(); }

  // The entries of the player's menu while it is open; empty when it is shut.
  QStringList menuEntries() {
    return evaluate(R"(
      (() => {
        const shadow = document.querySelector("ruffle-player").shadowRoot;
        if (shadow.getElementById("context-menu-overlay").classList.contains("hidden")) return [];
        return [...shadow.querySelectorAll("#context-menu li.menu-item")].map(item => item.textContent);
      })())")
        .toStringList();
  }

  // Opens the menu anew, so that its entries say how things stand now.
  bool openMenu() {
    if (!QTest::qWaitFor([&] { return menuEntries().isEmpty(); }, 5000)) return false;
    QTest::mouseClick(input(), Qt::RightButton, {}, QPoint(160, 60));
    return QTest::qWaitFor([&] { return !menuEntries().isEmpty(); }, 10000);
  }

  // Clicks the entry `index` of the open menu where it shows.
  void clickEntry(int index) {
    const QVariantList rect = evaluate(QStringLiteral(R"(
      (() => {
        const shadow = document.querySelector("ruffle-player").shadowRoot;
        const r = shadow.querySelectorAll("#context-menu li.menu-item")[%1].getBoundingClientRect();
        return [r.x + r.width / 2, r.y + r.height / 2];
      })())")
                                           .arg(index))
                                  .toList();
    ASSERT_EQ(rect.size(), 2);
    QTest::mouseClick(input(), Qt::LeftButton, {}, QPoint(rect[0].toInt(), rect[1].toInt()));
  }
};

TEST_F(MovieMenuTest, RightClickShowsThePlayersMenuAndNotTheEngines) {
  ASSERT_TRUE(openMenu()) << "waited for the player's menu after a right click";
  const QStringList entries = menuEntries();
  for (const char* entry : {"Play", "Rewind", "Forward", "Back", "Quality: High", "Volume Controls"})
    EXPECT_TRUE(entries.contains(entry)) << entry << " missing in " << entries.join(", ").toStdString();
  // Neither the player's page about itself nor anything the web engine offers.
  EXPECT_TRUE(entries.filter("Ruffle").isEmpty()) << entries.join(", ").toStdString();
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(MovieMenuTest, PauseStopsTheMovieAndRewindTakesItBackToItsStart) {
  ASSERT_TRUE(waitForColour(Qt::red, 20000)) << "waited for the movie's red part";
  ASSERT_TRUE(openMenu()) << "waited for the player's menu after a right click";
  clickEntry(menuEntries().indexOf("Play"));
  QTest::qWait(4000);  // longer than the red part lasts
  EXPECT_TRUE(near(moviePixel(), Qt::red)) << "the paused movie went on: " << std::hex << moviePixel();

  ASSERT_TRUE(openMenu()) << "waited for the player's menu after a right click";
  clickEntry(menuEntries().indexOf("Rewind"));
  EXPECT_TRUE(waitForColour(Qt::green, 10000)) << "rewind did not show the start: " << std::hex << moviePixel();

  ASSERT_TRUE(openMenu()) << "waited for the player's menu after a right click";
  clickEntry(menuEntries().indexOf("Play"));
  EXPECT_TRUE(waitForColour(Qt::red, 10000)) << "the movie did not play on: " << std::hex << moviePixel();
}

// The menu's full-screen entry asks the host for the screen; its exit entry,
// or the host leaving full screen by other means, ends it.
TEST_F(MovieMenuTest, FullScreenEntryAsksForTheScreenAndExitEndsIt) {
  QSignalSpy requests(view_.get(), &MovieView::fullScreenRequested);
  ASSERT_TRUE(openMenu()) << "waited for the player's menu after a right click";
  ASSERT_TRUE(menuEntries().contains("Enter Full Screen")) << menuEntries().join(", ").toStdString();
  clickEntry(menuEntries().indexOf("Enter Full Screen"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return requests.count() == 1; }, 10000)) << "no full-screen request came";
  EXPECT_TRUE(requests.takeFirst().at(0).toBool());

  ASSERT_TRUE(openMenu()) << "waited for the player's menu after a right click";
  ASSERT_TRUE(menuEntries().contains("Exit Full Screen")) << menuEntries().join(", ").toStdString();
  clickEntry(menuEntries().indexOf("Exit Full Screen"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return requests.count() == 1; }, 10000)) << "no request to leave came";
  EXPECT_FALSE(requests.takeFirst().at(0).toBool());

  ASSERT_TRUE(openMenu()) << "waited for the player's menu after a right click";
  clickEntry(menuEntries().indexOf("Enter Full Screen"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return requests.count() == 1; }, 10000)) << "no second full-screen request came";
  requests.clear();
  view_->LeavePageFullScreen();
  ASSERT_TRUE(QTest::qWaitFor([&] { return requests.count() == 1; }, 10000)) << "the page stayed full screen";
  EXPECT_FALSE(requests.takeFirst().at(0).toBool());
  ASSERT_TRUE(openMenu()) << "waited for the player's menu after a right click";
  EXPECT_TRUE(menuEntries().contains("Enter Full Screen")) << menuEntries().join(", ").toStdString();
}

TEST_F(MovieMenuTest, NoEntryLeavesThePage) {
  const QUrl pageUrl = page()->url();
  QSignalSpy downloads(page()->profile(), &QWebEngineProfile::downloadRequested);
  QGuiApplication::clipboard()->setText("kept");
  const int windows = QApplication::topLevelWidgets().size();
  ASSERT_TRUE(openMenu()) << "waited for the player's menu after a right click";
  const int entries = menuEntries().size();
  for (int index = 0; index < entries; ++index) {
    if (menuEntries().isEmpty()) {
      ASSERT_TRUE(openMenu()) << "waited for the player's menu after a right click";
    }
    const QString entry = menuEntries().value(index);
    clickEntry(index);
    QTest::qWait(500);
    EXPECT_EQ(page()->url(), pageUrl) << entry.toStdString();
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windows) << entry.toStdString();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept") << entry.toStdString();
    // A panel of the player (the volume) closes with Escape.
    QTest::keyClick(input(), Qt::Key_Escape);
  }
  EXPECT_EQ(downloads.count(), 0);
}

// Movies play with sound at once, with no click on the page first: the
// tone of the movie reaches the sound server.
class MovieSoundTest : public MovieViewTest {
 protected:
  void SetUp() override {
    sound_ = std::make_unique<PrivateSoundServer>();  // before the web engine opens its sound output
    MovieViewTest::SetUp();
  }
  void TearDown() override {
    view_.reset();
    sound_.reset();
  }
  std::unique_ptr<PrivateSoundServer> sound_;
};

TEST_F(MovieSoundTest, MoviePlaysItsSoundWithoutAUserGesture) {
  ASSERT_TRUE(sound_->running()) << sound_->error().toStdString();
  const QString tone = movie("tone.swf");
  makeMovie(tone, {"-f", "lavfi", "-i", "color=c=green:s=320x240:d=4:r=12", "-f", "lavfi", "-i",
                   "sine=frequency=440:duration=4", "-c:v", "flv", "-c:a", "libmp3lame", "-ar", "44100"});
  QSignalSpy started(view_.get(), &MovieView::movieStarted);
  ASSERT_TRUE(sound_->startRecording()) << sound_->error().toStdString();
  view_->SetMovie(tone);
  ASSERT_TRUE(started.wait(kStartTimeoutMs)) << "waited for the tone movie's first frame";
  QTest::qWait(2000);  // a stretch of the movie's sound to record
  EXPECT_FALSE(IsSilent(sound_->stopRecording()));
}

// Where the movie is heard, asked after its end: a movie that starts again
// is back in its first pass; one that stops at its last frame is at its end.
TEST_F(MovieSoundTest, AfterItsEndTheMovieIsHeardWhereItsTimelineIs) {
  ASSERT_TRUE(sound_->running()) << sound_->error().toStdString();
  const QString source = "sine=frequency=440:duration=1.5";
  const QByteArray loops = swf::DrawnSoundMovie(Qt::green, source);
  program_->write("movie/position/loops.swf", loops);
  program_->write("movie/position/stops.swf",
                  swf::DrawnSoundMovie(Qt::green, source, swf::DoAction(swf::Action(0x07))));
  std::string error;
  const std::optional<SwfSummary> summary = SummariseSwf(loops, error);
  ASSERT_TRUE(summary) << error;
  const double length = summary->frameCount / summary->frameRate;  // the timeline's, past the tone
  const auto positionAfterTheEnd = [&](const QString& name) -> std::optional<double> {
    QSignalSpy started(view_.get(), &MovieView::movieStarted);
    view_->SetMovie(movie(name));
    if (!started.wait(kStartTimeoutMs)) return std::nullopt;
    QTest::qWait(static_cast<int>(length * 1000) + 700);
    std::optional<std::optional<double>> answer;
    view_->QueryPosition([&](std::optional<double> seconds) { answer = seconds; });
    if (!QTest::qWaitFor([&] { return answer.has_value(); }, 10000)) return std::nullopt;
    return *answer;
  };
  const std::optional<double> looped = positionAfterTheEnd("position/loops.swf");
  ASSERT_TRUE(looped) << "no position of the movie that loops";
  const std::optional<double> stopped = positionAfterTheEnd("position/stops.swf");
  ASSERT_TRUE(stopped) << "no position of the movie that stops";
  EXPECT_NEAR(*stopped, length, 1e-6) << "at its last frame";
  EXPECT_LT(*looped, length * 0.6) << "in its second pass, of " << length << " s";
}

// A movie taken into the running player instance plays its sound, and the
// sound of the movie before it ends with it.
TEST_F(MovieSoundTest, TheRunningInstancePlaysTheNextMoviesSoundAndEndsThePreviousOnes) {
  ASSERT_TRUE(sound_->running()) << sound_->error().toStdString();
  const QString silent = movie("kept_sound/silent.swf");
  const QString tone = movie("kept_sound/tone.swf");
  program_->write("movie/kept_sound/silent.swf", swf::DrawnSoundMovie(Qt::red, "anullsrc=r=44100:cl=mono:d=8"));
  program_->write("movie/kept_sound/tone.swf", swf::DrawnSoundMovie(Qt::green, "sine=frequency=440:duration=8"));
  view_->SetMovie(silent);
  ASSERT_TRUE(waitForColour(Qt::red)) << std::hex << moviePixel();
  markCanvas();

  QSignalSpy started(view_.get(), &MovieView::movieStarted);
  ASSERT_TRUE(sound_->startRecording()) << sound_->error().toStdString();
  view_->SetMovie(tone);
  ASSERT_TRUE(started.wait(20000)) << "waited for the tone movie's first frame";
  QTest::qWait(2000);  // a stretch of the movie's sound to record
  EXPECT_FALSE(IsSilent(sound_->stopRecording())) << "the tone movie played no sound";
  EXPECT_TRUE(onMarkedCanvas()) << "the tone movie was not taken into the running instance";

  view_->SetMovie(silent);
  ASSERT_TRUE(waitForColour(Qt::red, 20000)) << std::hex << moviePixel();
  QTest::qWait(1000);  // the output's buffer of the tone is heard out
  ASSERT_TRUE(sound_->startRecording()) << sound_->error().toStdString();
  QTest::qWait(2000);
  EXPECT_TRUE(IsSilent(sound_->stopRecording())) << "the tone went on after its movie";
}

// A minimized window draws nothing, while its movie plays on with its sound.
TEST_F(MovieSoundTest, MinimizedWindowDrawsNothingAndTheMoviePlaysOn) {
  ASSERT_TRUE(sound_->running()) << sound_->error().toStdString();
  // Green for 3 s, then red; a tone all through.
  const QString file = movie("minimized.swf");
  makeGreenThenRedMovie(file, 3, 10, true);
  QSignalSpy started(view_.get(), &MovieView::movieStarted);
  view_->SetMovie(file);
  ASSERT_TRUE(started.wait(kStartTimeoutMs)) << "waited for the movie's first frame";
  // The first frame reaches the window a moment after the page reports it.
  ASSERT_TRUE(waitForColour(Qt::green, 10000)) << "waited for the green part: " << std::hex << moviePixel();

  view_->showMinimized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return evaluate("document.hidden").toBool(); }, 10000))
      << "waited for the page to learn that it is not seen";
  // A page that is not seen gets no animation frames, so nothing is drawn.
  evaluate("window.frames_drawn = 0; (function count() { window.frames_drawn++; requestAnimationFrame(count); })(); 1");
  ASSERT_TRUE(sound_->startRecording()) << sound_->error().toStdString();
  QTest::qWait(2000);
  EXPECT_FALSE(IsSilent(sound_->stopRecording())) << "the minimized movie fell silent";
  EXPECT_LE(evaluate("window.frames_drawn").toInt(), 1);

  QTest::qWait(2000);  // the movie is past its green part now
  view_->showNormal();
  EXPECT_TRUE(waitForColour(Qt::red, 10000)) << "the movie stood still while minimized: " << std::hex << moviePixel();
}

// Busy loops on every core for as long as it lives: the load under which
// the sound must hold.
class BusyCores {
 public:
  BusyCores() {
    for (int core = 0; core < QThread::idealThreadCount(); ++core) {
      loops_.push_back(std::make_unique<QProcess>());
      loops_.back()->start("sh", {"-c", "while :; do :; done"});
    }
  }
  ~BusyCores() {
    for (const auto& loop : loops_) {
      loop->kill();
      loop->waitForFinished(5000);
    }
  }
  BusyCores(const BusyCores&) = delete;
  BusyCores& operator=(const BusyCores&) = delete;

 private:
  std::vector<std::unique_ptr<QProcess>> loops_;
};

struct Tone {
  double start;  // seconds
  double length;
};

std::string describe(const std::vector<Tone>& tones) {
  std::string text;
  for (const Tone& tone : tones)
    text += QStringLiteral(" %1 s for %2 s;").arg(tone.start).arg(tone.length).toStdString();
  return text;
}

// The tones in a recording of the sound server (16-bit stereo at 44.1 kHz):
// the stretches where the left channel's loudness (its RMS over 5 ms, in
// steps of 1 ms) stays above a quarter of that of a tone at half the full
// scale. A gap in a tone splits it in two; a tone still sounding when the
// recording ends is left out.
std::vector<Tone> tonesIn(const QByteArray& recording) {
  constexpr int kRate = 44100;
  constexpr int kWindow = kRate / 200;
  constexpr int kStep = kRate / 1000;
  constexpr double kLoud = 0.25 * 0.5 / std::numbers::sqrt2 * 32768;
  const auto* samples = reinterpret_cast<const qint16*>(recording.constData());
  const qsizetype frames = recording.size() / 4;
  std::vector<double> energy(frames + 1);  // running sum of squares
  for (qsizetype frame = 0; frame < frames; ++frame)
    energy[frame + 1] = energy[frame] + double(samples[2 * frame]) * samples[2 * frame];
  std::vector<Tone> tones;
  qsizetype toneStart = -1;
  for (qsizetype frame = 0; frame + kWindow <= frames; frame += kStep) {
    const bool loud = std::sqrt((energy[frame + kWindow] - energy[frame]) / kWindow) > kLoud;
    if (loud && toneStart < 0) toneStart = frame;
    if (!loud && toneStart >= 0) {
      tones.push_back({double(toneStart) / kRate, double(frame - toneStart) / kRate});
      toneStart = -1;
    }
  }
  return tones;
}

// The bare player, as a control: Ruffle's own player element in a page of
// the movie scheme, with nothing of the movie view's page but the way its
// requests reach the scheme (own_scheme.js, as the bare reference player's
// shim). play(url) starts a movie; movieSeconds() reads the clock of its
// sound output.
constexpr char kBarePlayerPage[] = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8">
<style>html, body { margin: 0; width: 100%; height: 100%; background: #000; }
ruffle-player { width: 100%; height: 100%; display: block; }</style>
<script>
window.contexts = [];
window.AudioContext = class extends window.AudioContext {
  constructor(...args) { super(...args); window.contexts.push(this); } };
window.movieSeconds = () => window.contexts.length ? window.contexts.at(-1).currentTime : 0;
window.RufflePlayer = { config: { polyfills: false } };
</script>
<script src="/own_scheme.js"></script>
<script src="/ruffle/ruffle.js"></script></head>
<body><script>
window.play = (url) => {
  const player = window.RufflePlayer.newest().createPlayer();
  document.body.appendChild(player);
  player.addEventListener("loadeddata", () => (window.started = true));
  player.load({ url, autoplay: "on", unmuteOverlay: "hidden", splashScreen: false });
};
</script></body></html>)";

// A lesson's sound comes after silences: a mark once the player has started
// (its start on a loaded machine is slow, and the bare player's sound stutters
// then too), then tones each after 3 to 3.5 s of silence. On a machine whose
// every core is busy, every tone plays at its full length and on time after
// the mark, without a gap, in a window shown or minimized (a hidden page's
// timers are held back). The bare player plays the same movie under the same
// load first, as the control: where even it cuts a tone, the machine is
// busier than the test can judge.
class MovieSoundAfterSilenceTest : public MovieSoundTest, public ::testing::WithParamInterface<bool> {
 protected:
  static constexpr double kPastTheLastTone =
      24.5;  // seconds into the movie, with the sound in the output's buffer heard

  // What the sound server heard while `start` started the movie in the
  // page `on` of `window`, until the movie's clock passed its last tone.
  std::vector<Tone> heardWhile(QWidget& window, QWebEnginePage* on, const std::function<bool()>& start) {
    if (!sound_->startRecording()) {
      ADD_FAILURE() << sound_->error().toStdString();
      return {};
    }
    if (!start()) {
      ADD_FAILURE() << "the movie did not start";
      return {};
    }
    const double firstFrame = evaluate("movieSeconds()", on).toDouble();
    if (GetParam()) {
      window.showMinimized();
      EXPECT_TRUE(QTest::qWaitFor([&] { return evaluate("document.hidden", on).toBool(); }, 10000))
          << "waited for the page to learn that it is not seen";
    }
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return evaluate("movieSeconds()", on).toDouble() >= firstFrame + kPastTheLastTone; }, 120000))
        << "waited for the movie to pass its last tone; it is at " << evaluate("movieSeconds()", on).toDouble() << " s";
    return tonesIn(sound_->stopRecording());
  }

  // Where the tones `heard` differ from those `made`, in words; nothing
  // when every one is whole (and, `onTime`, on time).
  static std::string faultsOf(const std::vector<Tone>& heard, const std::vector<Tone>& made, bool onTime = true) {
    // The movie starts again after its end; what it plays then is not looked at.
    if (heard.size() < made.size()) return "heard:" + describe(heard);
    constexpr double kTolerance = 0.02;  // seconds
    std::string faults;
    for (size_t i = 0; i < made.size(); ++i) {
      const double late = heard[i].start - heard[0].start - (made[i].start - made[0].start);
      if (std::abs(heard[i].length - made[i].length) > kTolerance || (onTime && std::abs(late) > kTolerance))
        faults += QStringLiteral(" tone %1 lasts %2 s, %3 s late;").arg(i).arg(heard[i].length).arg(late).toStdString();
    }
    return faults.empty() ? faults : faults + " heard:" + describe(heard);
  }
};

TEST_P(MovieSoundAfterSilenceTest, EverySoundPlaysWholeAndOnTimeOnABusyMachine) {
  ASSERT_TRUE(sound_->running()) << sound_->error().toStdString();
  const std::vector<Tone> made{{3, 0.5}, {6.5, 1}, {11, 1}, {15.5, 1}, {20, 1}};
  QStringList loud;
  for (const Tone& tone : made)
    loud << QStringLiteral("between(t,%1,%2)").arg(tone.start).arg(tone.start + tone.length);
  const QString file = movie("tones_after_silences.swf");
  if (!QFile::exists(file))
    makeMovie(file, {"-f", "lavfi", "-i", "color=c=green:s=320x240:d=25:r=12", "-f", "lavfi", "-i",
                     "aevalsrc=exprs='if(" + loud.join('+') + ",0.5*sin(2*PI*440*t),0)':d=25:s=44100", "-c:v", "flv",
                     "-c:a", "libmp3lame", "-ar", "44100"});
  program_->write("movie/bare.html", kBarePlayerPage);
  ASSERT_TRUE(QTest::qWaitFor([&] { return evaluate("typeof orvantaShow").toString() == "function"; }, kStartTimeoutMs))
      << "waited for the page";
  // The clock of the audio context that the player opens for the movie.
  evaluate(
      "window.contexts = [];"
      "window.AudioContext = class extends window.AudioContext {"
      "  constructor(...args) { super(...args); window.contexts.push(this); } };"
      "window.movieSeconds = () => window.contexts.length ? window.contexts.at(-1).currentTime : 0;"
      "1");

  BusyCores busy;
  std::vector<Tone> control;
  {
    QWebEngineView bare;
    auto* barePage = new QWebEnginePage(page()->profile(), &bare);
    barePage->settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    bare.setPage(barePage);
    bare.resize(320, 240);
    bare.show();
    bare.load(MovieSchemeUrl("/movie/bare.html"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return evaluate("typeof play", barePage).toString() == "function"; }, kStartTimeoutMs))
        << "waited for the bare player's page";
    const QString url = MovieSchemeUrl("/movie/tones_after_silences.swf").toString(QUrl::FullyEncoded);
    control = heardWhile(bare, barePage, [&] {
      evaluate("play('" + url + "'); 1", barePage);
      return QTest::qWaitFor([&] { return evaluate("window.started === true", barePage).toBool(); }, kStartTimeoutMs);
    });
  }
  const std::string controlCuts = faultsOf(control, made, false);
  if (!controlCuts.empty()) GTEST_SKIP() << "even the bare player cut the sound under this load:" << controlCuts;
  // The times are judged only where the bare player kept them (its timers
  // wait while its page is hidden, ours are made not to).
  const bool onTime = faultsOf(control, made).empty();

  QSignalSpy started(view_.get(), &MovieView::movieStarted);
  const std::string faults = faultsOf(heardWhile(*view_, page(),
                                                 [&] {
                                                   view_->SetMovie(file);
                                                   return started.wait(kStartTimeoutMs);
                                                 }),
                                      made, onTime);
  EXPECT_TRUE(faults.empty()) << faults << (onTime ? "" : " (the bare player was late, so only cuts count)");
}

INSTANTIATE_TEST_SUITE_P(Window, MovieSoundAfterSilenceTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Minimized" : "Shown"; });

// The page mixes the movie's sound only as far ahead as its thread needs:
// when the thread answers late (here a busy-wait in a page timer), the lead
// grows, and the sound goes on without a gap; once the thread is punctual
// again, the lead shrinks back to what it was. The tone sounds all through
// the movie, so a recording without a gap holds no tone that ends in it.
TEST_F(MovieSoundTest, TheSoundLeadGrowsWhileThePageIsLateAndShrinksBack) {
  ASSERT_TRUE(sound_->running()) << sound_->error().toStdString();
  program_->write("movie/lead/tone.swf", swf::DrawnSoundMovie(Qt::green, "sine=frequency=440:duration=60"));
  QSignalSpy started(view_.get(), &MovieView::movieStarted);
  view_->SetMovie(movie("lead/tone.swf"));
  ASSERT_TRUE(started.wait(kStartTimeoutMs)) << "waited for the tone movie's first frame";
  const auto lead = [&] { return evaluate("soundLead.seconds").toDouble(); };
  QTest::qWait(8000);  // the lead settles to what this machine needs
  const double settled = lead();

  // Stalls longer than the player's buffers (up to 0.19 s), so that the lead must cover them.
  evaluate(
      "window.stalls = setInterval(() => {"
      "  const end = performance.now() + 300; while (performance.now() < end); }, 700); 1");
  EXPECT_TRUE(QTest::qWaitFor([&] { return lead() >= settled + 0.08; }, 10000))
      << "the lead stayed at " << lead() << " s, from " << settled << " s";
  ASSERT_TRUE(sound_->startRecording()) << sound_->error().toStdString();
  QTest::qWait(4000);
  const QByteArray recording = sound_->stopRecording();
  EXPECT_FALSE(IsSilent(recording)) << "the movie fell silent";
  EXPECT_TRUE(tonesIn(recording).empty()) << "the tone broke off:" << describe(tonesIn(recording));

  evaluate("clearInterval(window.stalls); 1");
  EXPECT_TRUE(QTest::qWaitFor([&] { return lead() <= settled + 0.01; }, 20000))
      << "the lead stayed at " << lead() << " s, from " << settled << " s";
}

// CPU seconds this process (the web engine's browser side) has used.
double processCpuSeconds() {
  QFile stat("/proc/self/stat");
  if (!stat.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = stat.readAll().split(')').last().trimmed().split(' ');
  return (fields.value(11).toDouble() + fields.value(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

// What becomes of the sound server while a movie with sound plays.
enum class SoundServerFate { Absent, ComesUpLate, Hangs, GoesAway };

// Whatever becomes of the sound server, a movie with sound plays on to its
// end (silently if it must), and the view does not spin meanwhile.
class MovieWithoutSoundServerTest : public MovieViewTest, public ::testing::WithParamInterface<SoundServerFate> {
 protected:
  void SetUp() override {
    previousServer_ = qgetenv("PULSE_SERVER");
    if (GetParam() == SoundServerFate::Absent || GetParam() == SoundServerFate::ComesUpLate)
      qputenv("PULSE_SERVER", ("unix:" + program_->file("no-sound-server")).toLocal8Bit());
    else
      sound_ = std::make_unique<PrivateSoundServer>();
    MovieViewTest::SetUp();
  }
  void TearDown() override {
    view_.reset();
    sound_.reset();
    if (previousServer_.isNull())
      qunsetenv("PULSE_SERVER");
    else
      qputenv("PULSE_SERVER", previousServer_);
  }
  QByteArray previousServer_;
  std::unique_ptr<PrivateSoundServer> sound_;
};

TEST_P(MovieWithoutSoundServerTest, MoviePlaysOnWithoutBusyLoop) {
  if (sound_) {
    ASSERT_TRUE(sound_->running()) << sound_->error().toStdString();
  }
  // Green for its first 6 s, red after; a tone all through.
  const QString movieFile = movie("green_then_red.swf");
  if (!QFile::exists(movieFile)) makeGreenThenRedMovie(movieFile, 6, 12, true);
  QSignalSpy started(view_.get(), &MovieView::movieStarted);
  view_->SetMovie(movieFile);
  ASSERT_TRUE(started.wait(kStartTimeoutMs)) << "waited for the movie's first frame";
  ASSERT_TRUE(waitForColour(Qt::green, 10000)) << std::hex << moviePixel();

  const double cpuBefore = processCpuSeconds();
  QElapsedTimer stretch;
  stretch.start();
  switch (GetParam()) {
    case SoundServerFate::ComesUpLate:
      sound_ = std::make_unique<PrivateSoundServer>();
      break;
    case SoundServerFate::Hangs:
      sound_->freeze();
      break;
    case SoundServerFate::GoesAway:
      sound_->kill();
      break;
    case SoundServerFate::Absent:
      break;
  }
  // The movie turns red 6 s in; a frozen timeline would stay green.
  EXPECT_TRUE(waitForColour(Qt::red, 40000))
      << "waited for the movie to reach its red part; it shows " << std::hex << moviePixel();
  const double busy = (processCpuSeconds() - cpuBefore) / (stretch.elapsed() / 1000.0);
  // Playing takes a fraction of a core here; a busy loop takes all of one.
  EXPECT_LT(busy, 0.6) << "the view kept " << busy * 100 << " % of a core busy";
}

INSTANTIATE_TEST_SUITE_P(Fates, MovieWithoutSoundServerTest,
                         ::testing::Values(SoundServerFate::Absent, SoundServerFate::ComesUpLate,
                                           SoundServerFate::Hangs, SoundServerFate::GoesAway),
                         [](const auto& info) {
                           switch (info.param) {
                             case SoundServerFate::Absent:
                               return "Absent";
                             case SoundServerFate::ComesUpLate:
                               return "ComesUpLate";
                             case SoundServerFate::Hangs:
                               return "Hangs";
                             case SoundServerFate::GoesAway:
                               return "GoesAway";
                           }
                           return "";
                         });

}  // namespace
}  // namespace orvanta
