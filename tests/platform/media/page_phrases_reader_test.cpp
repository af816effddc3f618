// The page's phrases read off the calling thread from a real movie file,
// and a new page's read superseding the one before.
#include "platform/media/page_phrases_reader.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace orvanta {
namespace {

// A movie of MP3 stream sound made by ffmpeg: `tones` at 440 Hz of 0.6 s,
// 0.5 s apart.
QString ToneMovie(const QTemporaryDir& dir, const QString& name, int tones) {
  const QString file = dir.filePath(name);
  QProcess ffmpeg;
  // The sine sounds while mod(t,1.1) is below 0.6. Three tones give d = 2.8: they start at 0, 1.1
  // and 2.2 s, and the source ends with the last one, without a closing pause.
  ffmpeg.start("ffmpeg",
               {"-loglevel", "error", "-f", "lavfi", "-i",
                QStringLiteral("aevalsrc='0.5*sin(2*PI*440*t)*lt(mod(t,1.1),0.6)':s=44100:d=%1").arg(tones * 1.1 - 0.5),
                "-c:a", "libmp3lame", "-f", "swf", file});
  EXPECT_TRUE(ffmpeg.waitForFinished(60000));
  EXPECT_EQ(ffmpeg.exitCode(), 0) << ffmpeg.readAllStandardError().toStdString();
  return file;
}

TEST(PagePhrasesReaderTest, TellsThePagesPhrasesWhenReadOffTheCallingThread) {
  // Declared before the reader and so destroyed after it, which keeps the movie on disk as long as
  // the reader exists.
  QTemporaryDir dir;
  const QString movie = ToneMovie(dir, "page.swf", 3);
  PagePhrasesReader reader;
  QSignalSpy ready(&reader, &PagePhrasesReader::Ready);
  reader.Read(movie);
  EXPECT_EQ(ready.count(), 0) << "told before the read could run";
  // Runs the event loop until Ready arrives or 20 seconds pass.
  ASSERT_TRUE(ready.wait(20000));
  const auto phrases = ready.takeFirst().at(0).value<std::shared_ptr<const PagePhrases>>();
  // A signal argument of another type would convert to a null pointer, so this is checked before
  // it is dereferenced.
  ASSERT_TRUE(phrases);
  EXPECT_EQ(phrases->movie, movie);
  EXPECT_EQ(phrases->sound.status, PageSound::Status::Read) << phrases->sound.why;
  EXPECT_EQ(phrases->phrases.size(), 3u);
}

TEST(PagePhrasesReaderTest, ANewPagesReadIsTheOnlyOneTold) {
  QTemporaryDir dir;
  // The different numbers of tones, 4 and 2, show whose sound was read, besides the path.
  const QString first = ToneMovie(dir, "first.swf", 4), second = ToneMovie(dir, "second.swf", 2);
  PagePhrasesReader reader;
  QSignalSpy ready(&reader, &PagePhrasesReader::Ready);
  reader.Read(first);
  reader.Read(second);
  ASSERT_TRUE(ready.wait(20000));
  // Keeps the event loop running a little longer, so that a late Ready for the first movie would
  // be counted too.
  QTest::qWait(300);
  ASSERT_EQ(ready.count(), 1);
  const auto phrases = ready.takeFirst().at(0).value<std::shared_ptr<const PagePhrases>>();
  EXPECT_EQ(phrases->movie, second);
  EXPECT_EQ(phrases->phrases.size(), 2u);
}

TEST(PagePhrasesReaderTest, AFileThatIsNoMovieIsToldAsRefused) {
  QTemporaryDir dir;
  PagePhrasesReader reader;
  QSignalSpy ready(&reader, &PagePhrasesReader::Ready);
  // The file is never created. The failure still arrives through Ready, as a result with a status
  // and no phrases.
  reader.Read(dir.filePath("missing.swf"));
  ASSERT_TRUE(ready.wait(20000));
  const auto phrases = ready.takeFirst().at(0).value<std::shared_ptr<const PagePhrases>>();
  EXPECT_EQ(phrases->sound.status, PageSound::Status::Refused);
  EXPECT_TRUE(phrases->phrases.empty());
}

TEST(PagePhrasesReaderTest, ACancelledReadIsNeverTold) {
  QTemporaryDir dir;
  PagePhrasesReader reader;
  QSignalSpy ready(&reader, &PagePhrasesReader::Ready);
  reader.Read(ToneMovie(dir, "page.swf", 2));
  reader.Cancel();
  // Passes only when the full 1.5 seconds go by without a signal.
  EXPECT_FALSE(ready.wait(1500));
}

}  // namespace
}  // namespace orvanta
