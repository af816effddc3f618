// Hearing a phrase again in the real program: a lesson page whose movie
// sounds two tones with a pause between; once the second has played, S plays
// it again into the private sound server's sink at its pitch and length, and
// Shift+S plays it at the slow speed (0.75), a third longer at the same pitch.
// A take after the phrase (the microphone hears a tone of its own pitch) is
// compared with it: the record beside the take holds both contours at their
// pitches, and the panel shows them after the take's playback.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <utility>
#include <vector>

#include "tests/e2e/e2e_fixture.h"
#include "tests/support/private_sound_server.h"
#include "tests/support/sound_movie.h"
#include "tests/support/test_content.h"
#include "tests/support/window_manager.h"
#include "tests/support/x_display.h"
#include "windows/main/intonation_panel.h"

namespace orvanta::e2e {
namespace {

constexpr int kSinkRate = 44100;
// The movie: 6 s, the first tone 0.5-1.3 s, the second 2.0-2.8 s.
constexpr double kSecondHz = 660;
constexpr double kToneSeconds = 0.8;

struct Heard {
  double seconds = 0;  // from the first to the last loud 5 ms window
  double hz = 0;       // by the zero crossings in between
};

// The sound in mono 16-bit `samples` at kSinkRate: where it is loud, and its pitch.
Heard ToneIn(const QByteArray& samples) {
  const auto* s = reinterpret_cast<const qint16*>(samples.constData());
  const qsizetype count = samples.size() / 2;
  constexpr qsizetype kWindow = kSinkRate / 200;
  qsizetype first = -1, last = -1;
  for (qsizetype at = 0; at + kWindow <= count; at += kWindow) {
    double power = 0;
    for (qsizetype i = at; i < at + kWindow; ++i) power += double(s[i]) * s[i];
    if (power / kWindow > 500.0 * 500.0) {
      if (first < 0) first = at;
      last = at + kWindow;
    }
  }
  if (first < 0) return {};
  int crossings = 0;
  qsizetype firstCrossing = 0, lastCrossing = 0;
  for (qsizetype i = first + 1; i < last; ++i)
    if (s[i - 1] < 0 && s[i] >= 0) {
      if (crossings++ == 0) firstCrossing = i;
      lastCrossing = i;
    }
  return {.seconds = double(last - first) / kSinkRate,
          .hz = crossings < 2 ? 0 : (crossings - 1) * double(kSinkRate) / double(lastCrossing - firstCrossing)};
}

// The loud stretches of mono 16-bit `samples` at kSinkRate, in seconds:
// where the level over 5 ms windows stays above that of a quiet tone.
std::vector<std::pair<double, double>> LoudStretches(const QByteArray& samples) {
  const auto* s = reinterpret_cast<const qint16*>(samples.constData());
  const qsizetype count = samples.size() / 2;
  constexpr qsizetype kWindow = kSinkRate / 200;
  std::vector<std::pair<double, double>> stretches;
  qsizetype from = -1;
  for (qsizetype at = 0; at + kWindow <= count; at += kWindow) {
    double power = 0;
    for (qsizetype i = at; i < at + kWindow; ++i) power += double(s[i]) * s[i];
    const bool loud = power / kWindow > 500.0 * 500.0;
    if (loud && from < 0) from = at;
    if (!loud && from >= 0) {
      stretches.emplace_back(double(from) / kSinkRate, double(at) / kSinkRate);
      from = -1;
    }
  }
  return stretches;
}

class PhraseReplayE2eTest : public E2eTest {
 protected:
  // Starts the program on the first lesson-text page, whose movie sounds a
  // tone of `firstHz` from 0.5 to 1.3 s and one of `secondHz` from 2.0 to
  // 2.8 s, and waits until the second has been heard (the sound trails the
  // first frame by less than a second; the click's check waited 1.5 s of it);
  // the movie's loop at 12 s is still far.
  [[nodiscard]] bool PlayTwoPhrases(int firstHz, double secondHz) {
    const QByteArray movie = swf::DrawnSoundMovie(
        MovieColour("1/kewen/1.swf"),
        QStringLiteral("aevalsrc='0.5*sin(2*PI*if(lt(t,1.6),%1,%2)*t)*(between(t,0.5,1.3)+between(t,2.0,2.8))'"
                       ":s=44100:d=12")
            .arg(firstHz)
            .arg(secondHz));
    if (movie.isEmpty()) {
      ADD_FAILURE() << "ffmpeg made no movie";
      return false;
    }
    program.Folder().write("movie/1/kewen/1.swf", movie);
    if (!StartWith(CourseSettings("3", "3")) || !ClickAndExpect({"kewenbtn", "1/kewen/1.swf", false, true}))
      return false;
    QThread::msleep(2500);
    return true;
  }

  // What the sink hears while `key` plays a phrase of up to `seconds`.
  QByteArray HearKey(PrivateSoundServer& sound, const char* key, double seconds) {
    if (!sound.startRecording() || !program.PressKeys(program.Window(), {key})) return {};
    QThread::msleep(static_cast<unsigned long>(seconds * 1000 + 1500));
    return LeftChannel(sound.stopRecording());
  }
};

TEST_F(PhraseReplayE2eTest, SReplaysThePhraseJustHeardAndShiftSSlowsItWithItsPitch) {
  PrivateSoundServer sound;
  ASSERT_TRUE(sound.running()) << sound.error().toStdString();
  ASSERT_TRUE(PlayTwoPhrases(440, kSecondHz));

  const Heard again = ToneIn(HearKey(sound, "s", kToneSeconds));
  EXPECT_NEAR(again.hz, kSecondHz, kSecondHz * 0.02);
  EXPECT_NEAR(again.seconds, kToneSeconds, kToneSeconds * 0.02);

  const Heard slow = ToneIn(HearKey(sound, "shift+s", kToneSeconds / 0.75));
  EXPECT_NEAR(slow.hz, kSecondHz, kSecondHz * 0.02);
  EXPECT_NEAR(slow.seconds, kToneSeconds / 0.75, kToneSeconds / 0.75 * 0.02);

  // The shadowing loop: the phrase, a silence as long, the phrase again.
  ASSERT_TRUE(sound.startRecording());
  ASSERT_TRUE(program.PressKeys(program.Window(), {"a"}));
  QThread::msleep(4500);
  ASSERT_TRUE(program.PressKeys(program.Window(), {"a"}));
  const auto loop = LoudStretches(LeftChannel(sound.stopRecording()));
  ASSERT_GE(loop.size(), 2u) << "the loop played its phrase fewer than twice";
  for (size_t i = 0; i + 1 < loop.size(); ++i) {
    EXPECT_NEAR(loop[i].second - loop[i].first, kToneSeconds, 0.05) << "round " << i;
    EXPECT_NEAR(loop[i + 1].first - loop[i].second, kToneSeconds, 0.1) << "the silence after round " << i;
  }
  EXPECT_TRUE(program.OtherWindows().isEmpty()) << "a message came up";
}

// Whether `picture` holds pixels of `colour` (the panel's contour lines).
int PixelsOf(const QImage& picture, const QColor& colour) {
  int count = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) count += picture.pixelColor(x, y).rgb() == colour.rgb();
  return count;
}

// The median of a contour's voiced frames in the record, in Hz.
double MedianOf(const QJsonObject& contour) {
  return contour["median_hz"].toDouble();
}

TEST_F(PhraseReplayE2eTest, ATakeAfterAPhraseIsComparedWithItAndThePanelShowsBothContours) {
  WindowManager windowManager;
  ASSERT_TRUE(windowManager.ok()) << windowManager.Error().toStdString();
  QTemporaryDir data;
  program.SetEnvironment("XDG_DATA_HOME", data.path());
  PrivateSoundServer sound(PrivateSoundServer::Microphone::Tone);
  ASSERT_TRUE(sound.running()) << sound.error().toStdString();
  ASSERT_TRUE(PlayTwoPhrases(220, 330));  // the take repeats the second

  ASSERT_TRUE(program.PressKeys(program.Window(), {"v"}));
  QThread::msleep(1500);
  ASSERT_TRUE(program.PressKeys(program.Window(), {"v"}));
  const QDir takes(data.filePath("orvanta/takes/1/kewen-1"));
  ASSERT_TRUE(WaitUntil([&] { return !takes.entryList({"*.pitch.json"}, QDir::Files).isEmpty(); }, kReactionTimeoutMs))
      << "no pitch record beside the take in " << takes.path().toStdString();
  QFile file(takes.filePath(takes.entryList({"*.pitch.json"}, QDir::Files).first()));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QJsonObject record = QJsonDocument::fromJson(file.readAll()).object();
  EXPECT_EQ(record["phrase"]["number"].toInt(), 2) << "the take repeats the phrase heard last";
  EXPECT_NEAR(MedianOf(record["speaker"].toObject()), 330, 330 * 0.02);
  EXPECT_NEAR(MedianOf(record["learner"].toObject()), PrivateSoundServer::kToneHz, PrivateSoundServer::kToneHz * 0.02);
  EXPECT_GT(record["speaker"]["f0_hz"].toArray().size(), 50) << "0.8 s at 10 ms a frame";
  EXPECT_GT(record["learner"]["f0_hz"].toArray().size(), 100) << "1.5 s at 10 ms a frame";
  // Both flat: once each voice's median is removed, the shapes are the same.
  EXPECT_LT(record["figure_semitones"].toDouble(99), 0.5);

  // After the take's playback, the panel shows both contours, each in its colour.
  const auto panelShows = [&] {
    const QImage window = Grab(program.WindowRect());
    return PixelsOf(window, IntonationPanel::kSpeakerColour) > 20 &&
           PixelsOf(window, IntonationPanel::kLearnerColour) > 20;
  };
  EXPECT_TRUE(WaitUntil(panelShows, kReactionTimeoutMs)) << "the panel did not show both contours";
  // It stays until the next key; a take after it gets its own.
  ASSERT_TRUE(program.PressKeys(program.Window(), {"v"}));
  EXPECT_TRUE(WaitUntil([&] { return !panelShows(); }, kReactionTimeoutMs)) << "the panel stayed after a key";
  QThread::msleep(1500);
  ASSERT_TRUE(program.PressKeys(program.Window(), {"v"}));
  EXPECT_TRUE(WaitUntil(panelShows, kReactionTimeoutMs)) << "the second take's panel did not show";
  EXPECT_TRUE(
      WaitUntil([&] { return takes.entryList({"*.pitch.json"}, QDir::Files).size() == 2; }, kReactionTimeoutMs));
  EXPECT_TRUE(program.OtherWindows().isEmpty()) << "a message came up";
}

}  // namespace
}  // namespace orvanta::e2e
