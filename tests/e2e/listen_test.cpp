// Listen and repeat in the real program: V on a lesson page records the
// microphone (a private sound server's tone), keeps the take as a WAV file in
// the user's data folder and plays it back into the sound server's sink;
// Shift+V plays it again; the study records log the take; without a
// microphone the learner is told on the notice line over the movie, no
// message box, and the lesson goes on.
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>

#include "platform/voice/wav_pcm.h"
#include "services/study/study_database.h"
#include "tests/e2e/e2e_fixture.h"
#include "tests/support/private_sound_server.h"

namespace orvanta::e2e {
namespace {

constexpr int kRecordMs = 1500;
constexpr int kSinkRate = 44100;

// Milliseconds of `samples` (mono, `rate`) whose 20 ms windows hold the tone.
int ToneMs(const QByteArray& samples, int rate) {
  const qsizetype window = rate / 50 * 2;
  int ms = 0;
  for (qsizetype at = 0; at + window <= samples.size(); at += window)
    if (ToneShare(samples.mid(at, window), rate, PrivateSoundServer::kToneHz) > 0.8) ms += 20;
  return ms;
}

// Whether the picture holds the red of the recording light.
bool ShowsRecordingLight(const QImage& picture) {
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QColor c = picture.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 80 && c.blue() < 80) return true;
    }
  return false;
}

// Whether the movie area's picture holds the notice line's white text over
// its top edge: the test movies' colours have no channel above 0xc0.
bool ShowsNoticeLine(const QImage& movieArea) {
  int white = 0;
  for (int y = 0; y < std::min(60, movieArea.height()); ++y)
    for (int x = 0; x < movieArea.width(); ++x) {
      const QColor c = movieArea.pixelColor(x, y);
      white += std::min({c.red(), c.green(), c.blue()}) >= 0xe0;
    }
  return white > 20;
}

class ListenTest : public E2eTest {
 protected:
  void SetUp() override { program.SetEnvironment("XDG_DATA_HOME", data.path()); }

  // The takes in the study records: "FOLDER KIND PAGE LENGTH_MS", one a line.
  QString LoggedTakes() const {
    study::StudyDatabase database({.file = data.filePath("orvanta/study.sqlite"), .onUnavailable = {}});
    QString takes;
    database.Read([&](study::StudySql& sql) {
      auto rows = sql.Run("SELECT folder || ' ' || kind || ' ' || page || ' ' || length_ms FROM takes ORDER BY id");
      while (rows && rows->next()) takes += rows->value(0).toString() + '\n';
      return rows.has_value();
    });
    return takes;
  }

  QStringList Takes() const {
    return QDir(data.filePath("orvanta/takes/1/kewen-1")).entryList({"*.wav"}, QDir::Files, QDir::Name);
  }

  // What the sink hears while the program plays a take of `takeMs`: the
  // take and the sound server's buffers, with room for a busy machine.
  QByteArray HearPlayback(PrivateSoundServer& sound, const std::function<bool()>& start, qint64 takeMs) {
    if (!sound.startRecording() || !start()) return {};
    QThread::msleep(static_cast<unsigned long>(takeMs + 4000));
    return LeftChannel(sound.stopRecording());
  }

  QTemporaryDir data;
};

TEST_F(ListenTest, VRecordsATakeKeepsItAndPlaysItBackAndShiftVPlaysItAgain) {
  PrivateSoundServer sound(PrivateSoundServer::Microphone::Tone);  // the program inherits its address
  ASSERT_TRUE(sound.running()) << sound.error().toStdString();
  ASSERT_TRUE(StartWith(CourseSettings("3", "3")));
  ASSERT_TRUE(ClickAndExpect({"kewenbtn", "1/kewen/1.swf", false, true}));

  QElapsedTimer ran;
  const QByteArray heard = HearPlayback(
      sound,
      [&] {
        if (!program.PressKeys(program.Window(), {"v"})) return false;
        ran.start();
        QThread::msleep(kRecordMs);
        const bool pressed = program.PressKeys(program.Window(), {"v"});
        ran.invalidate();
        return pressed && WaitUntil([&] { return !Takes().isEmpty(); }, kReactionTimeoutMs);
      },
      kRecordMs + 200);
  const QStringList takes = Takes();
  ASSERT_EQ(takes.size(), 1) << "no take in " << data.path().toStdString();

  QFile file(data.filePath("orvanta/takes/1/kewen-1/" + takes[0]));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const std::optional<WavPcm> take = ReadWav(file.readAll());
  ASSERT_TRUE(take);
  EXPECT_EQ(take->channels, 1);
  EXPECT_GE(take->sampleRate, 16000);
  const qint64 takeMs = take->samples.size() / 2 * 1000 / take->sampleRate;
  // The take holds the microphone's tone, at its pitch, for as long as the
  // recording ran between the two keys (and the lead before the first).
  EXPECT_GE(takeMs, kRecordMs);
  EXPECT_GE(ToneMs(take->samples, take->sampleRate), takeMs - 40) << "take of " << takeMs << " ms";
  EXPECT_GE(ToneMs(heard, kSinkRate), takeMs - 100) << "the sink did not hear the take of " << takeMs << " ms";
  const QString logged = QStringLiteral("1 kewen 1 %1\n").arg(takeMs);
  EXPECT_TRUE(WaitUntil([&] { return LoggedTakes() == logged; }, kReactionTimeoutMs))
      << "the study records hold " << LoggedTakes().toStdString();

  const QByteArray again = HearPlayback(
      sound, [&] { return program.PressKeys(program.Window(), {"shift+v"}); }, takeMs);
  EXPECT_GE(ToneMs(again, kSinkRate), takeMs - 100) << "Shift+V did not play the take of " << takeMs << " ms again";
  EXPECT_EQ(Takes().size(), 1);
  EXPECT_TRUE(program.OtherWindows().isEmpty()) << "a message came up";
}

TEST_F(ListenTest, TheBarsVoiceMeterRecordsAsVDoesAndShowsTheRecording) {
  PrivateSoundServer sound(PrivateSoundServer::Microphone::Tone);
  ASSERT_TRUE(sound.running()) << sound.error().toStdString();
  ASSERT_TRUE(StartWith(CourseSettings("3", "3")));
  ASSERT_TRUE(ClickAndExpect({"kewenbtn", "1/kewen/1.swf", false, true}));
  EXPECT_FALSE(ShowsRecordingLight(program.GrabControl("voicemeter")));

  ASSERT_TRUE(program.Click("voicemeter"));
  EXPECT_TRUE(WaitUntil([&] { return ShowsRecordingLight(program.GrabControl("voicemeter")); }, kReactionTimeoutMs))
      << "the meter shows no recording";
  ASSERT_TRUE(program.Click("voicemeter"));
  EXPECT_TRUE(WaitUntil([&] { return Takes().size() == 1; }, kReactionTimeoutMs)) << "no take was kept";
  EXPECT_TRUE(WaitUntil([&] { return !ShowsRecordingLight(program.GrabControl("voicemeter")); }, kReactionTimeoutMs))
      << "the meter still shows a recording";
}

// V, a while, V and at once →: the take had ended before the page turned,
// though its last samples were still on their way from the sound server,
// so it is kept for its own page and logged, without a message.
TEST_F(ListenTest, ATakeEndedRightBeforeAPageTurnIsKeptForItsPage) {
  PrivateSoundServer sound(PrivateSoundServer::Microphone::Tone);
  ASSERT_TRUE(sound.running()) << sound.error().toStdString();
  ASSERT_TRUE(StartWith(CourseSettings("3", "3")));
  ASSERT_TRUE(ClickAndExpect({"kewenbtn", "1/kewen/1.swf", false, true}));

  ASSERT_TRUE(program.PressKeys(program.Window(), {"v"}));
  QThread::msleep(3000);
  ASSERT_TRUE(program.PressKeys(program.Window(), {"v", "Right"}));
  ASSERT_TRUE(Expect({"Right", "1/kewen/2.swf", true, true}));
  EXPECT_TRUE(WaitUntil([&] { return Takes().size() == 1; }, kReactionTimeoutMs)) << "the take was lost";
  EXPECT_TRUE(WaitUntil([&] { return LoggedTakes().startsWith("1 kewen 1 "); }, kReactionTimeoutMs))
      << "the study records hold " << LoggedTakes().toStdString();
  EXPECT_TRUE(program.OtherWindows().isEmpty()) << "a message came up";
}

TEST_F(ListenTest, WithoutAMicrophoneTheLearnerIsToldAndTheLessonGoesOn) {
  PrivateSoundServer sound(PrivateSoundServer::Microphone::None);
  ASSERT_TRUE(sound.running()) << sound.error().toStdString();
  ASSERT_TRUE(StartWith(CourseSettings("3", "3")));
  ASSERT_TRUE(ClickAndExpect({"kewenbtn", "1/kewen/1.swf", false, true}));
  ASSERT_FALSE(ShowsNoticeLine(program.GrabControl("flash")));

  ASSERT_TRUE(program.PressKeys(program.Window(), {"v"}));
  EXPECT_TRUE(WaitUntil([&] { return ShowsNoticeLine(program.GrabControl("flash")); }, kReactionTimeoutMs))
      << "no notice over the movie without a microphone";
  EXPECT_TRUE(Takes().isEmpty());
  EXPECT_TRUE(KeyAndExpect({"Right", "1/kewen/2.swf", true, true}));
  EXPECT_TRUE(program.OtherWindows().isEmpty()) << "a message box came up";
}

// The notice line goes with the movie into full screen, over it there.
TEST_F(ListenTest, InFullScreenTheNoticeShowsOverTheMovie) {
  PrivateSoundServer sound(PrivateSoundServer::Microphone::None);
  ASSERT_TRUE(sound.running()) << sound.error().toStdString();
  ASSERT_TRUE(StartWith(CourseSettings("3", "3")));
  ASSERT_TRUE(ClickAndExpect({"kewenbtn", "1/kewen/1.swf", false, true}));
  ASSERT_TRUE(program.PressKeys(program.Window(), {"F11"}));
  const QRect screenTop(ScreenRect().topLeft(), QSize(ScreenRect().width(), 60));
  ASSERT_TRUE(WaitUntil([&] { return MovieOfColour(ScreenPixel(ScreenRect().center())) == "1/kewen/1.swf"; },
                        kReactionTimeoutMs))
      << "the movie did not fill the screen";
  ASSERT_FALSE(ShowsNoticeLine(Grab(screenTop)));

  ASSERT_TRUE(Xdotool({"key", "v"}));
  EXPECT_TRUE(WaitUntil([&] { return ShowsNoticeLine(Grab(screenTop)); }, kReactionTimeoutMs))
      << "no notice over the movie in full screen";
}

}  // namespace
}  // namespace orvanta::e2e
