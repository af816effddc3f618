// The click cues, heard through a real sound server: a private PulseAudio
// whose null sink is recorded bit for bit.
#include "services/sound_cues.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include "platform/sound/canberra_sound_player.h"
#include "tests/support/private_sound_server.h"
#include "tests/support/temp_program_folder.h"

namespace orvanta {

namespace {

// Writes a 44.1 kHz 16-bit stereo tone (sox) into the program's music folder.
void MakeTone(const TempProgramFolder& folder, const QString& name, const QString& seconds, const QString& hertz) {
  QDir().mkpath(folder.file("music"));
  ASSERT_EQ(QProcess::execute("sox", {"-n", "-r", "44100", "-b", "16", "-c", "2", folder.file("music/" + name), "synth",
                                      seconds, "sine", hertz, "vol", "0.5"}),
            0);
}

// The desktop's default beep as the sound theme holds it, decoded (sox) to
// the sink's format.
QByteArray BellSamples() {
  const QString bell =
      QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("sounds/freedesktop/stereo/bell.oga"));
  if (bell.isEmpty()) return {};
  QProcess sox;
  sox.start("sox", {bell, "-t", "raw", "-e", "signed", "-b", "16", "-c", "2", "-r", "44100", "-"});
  if (!sox.waitForFinished(10000) || sox.exitCode() != 0) return {};
  return sox.readAllStandardOutput();
}

class SoundCuesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.running()) << "the private pulseaudio did not start";
    MakeTone(folder, "click.wav", "0.05", "1000");
    MakeTone(folder, "Clique.wav", "0.05", "440");
    MakeTone(folder, "wrong.wav", "2", "300");
  }

  // What the sink heard while `play` ran and for `tail` ms after it.
  QByteArray Hear(const std::function<void()>& play, int tail = 400) {
    server.startRecording();
    play();
    QThread::msleep(tail);
    return server.stopRecording();
  }

  QByteArray Samples(const QString& name) { return WavSamples(folder.file("music/" + name)); }

  PrivateSoundServer server;  // before the player, so the player finds it
  TempProgramFolder folder;
  CanberraSoundPlayer player;
  SoundCues cues{folder.path(), player};
};

TEST_F(SoundCuesTest, ClickCuePlaysTheClickFileSampleForSample) {
  cues.SoundOn = true;
  const QByteArray heard = Hear([&] { cues.PlayCue(63); });
  EXPECT_TRUE(ContainsSamples(heard, Samples("click.wav")));
}

TEST_F(SoundCuesTest, CodesMapToTheirOwnFiles) {
  cues.SoundOn = true;
  const QByteArray heard = Hear([&] { cues.PlayCue(61); });
  EXPECT_TRUE(ContainsSamples(heard, Samples("Clique.wav")));
  EXPECT_FALSE(ContainsSamples(heard, Samples("click.wav")));
}

TEST_F(SoundCuesTest, NothingIsHeardWhileSoundIsOff) {
  const QByteArray heard = Hear([&] { cues.PlayCue(63); });
  ASSERT_FALSE(heard.isEmpty());
  EXPECT_TRUE(IsSilent(heard));
}

TEST_F(SoundCuesTest, UnknownCodeAndUnplayableFilesGiveTheDesktopBell) {
  const QByteArray bell = BellSamples();
  ASSERT_FALSE(bell.isEmpty()) << "no sounds/freedesktop/stereo/bell.oga (sound-theme-freedesktop) to compare with";
  const QByteArray click = Samples("click.wav");
  struct Case {
    const char* name;
    int16_t code;
    QByteArray clickFile;  // null: no click.wav at all
  };
  const Case cases[] = {
      {"code outside the table", 64, folder.read("music/click.wav")},
      {"missing file", 63, QByteArray()},
      {"file that is no sound", 63, QByteArrayLiteral("RIFF, but no sound in it")},
  };
  cues.SoundOn = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(folder.file("music/click.wav"));
    if (!c.clickFile.isNull()) folder.write("music/click.wav", c.clickFile);
    const QByteArray heard = Hear([&] { cues.PlayCue(c.code); }, 700);
    EXPECT_TRUE(ContainsSamples(heard, bell));
    EXPECT_FALSE(ContainsSamples(heard, click));
  }
}

TEST_F(SoundCuesTest, ANewCueCutsTheOnePlaying) {
  cues.SoundOn = true;
  const QByteArray longCue = Samples("wrong.wav");
  const QByteArray heard = Hear(
      [&] {
        cues.PlayCue(62);  // two seconds long
        QThread::msleep(300);
        cues.PlayCue(63);
      },
      2500);
  EXPECT_TRUE(ContainsSamples(heard, Samples("click.wav")));
  // The last tenth of a second of the long cue never sounds.
  EXPECT_FALSE(ContainsSamples(heard, longCue.right(17640)));
}

TEST_F(SoundCuesTest, PlayingReturnsBeforeTheSoundEnds) {
  cues.SoundOn = true;
  QElapsedTimer timer;
  timer.start();
  cues.PlayCue(62);  // two seconds long
  EXPECT_LT(timer.elapsed(), 1000);
}

TEST(SoundCuesWithoutServer, ReturnsAndStaysQuiet) {
  const QByteArray previous = qgetenv("PULSE_SERVER");
  qputenv("PULSE_SERVER", "unix:/nonexistent/orvanta/native");
  TempProgramFolder folder;
  CanberraSoundPlayer player;
  SoundCues cues{folder.path(), player};
  cues.SoundOn = true;
  QElapsedTimer timer;
  timer.start();
  for (int16_t code : {63, 64, 61}) cues.PlayCue(code);
  EXPECT_LT(timer.elapsed(), 2000);
  if (previous.isNull())
    qunsetenv("PULSE_SERVER");
  else
    qputenv("PULSE_SERVER", previous);
}

}  // namespace

}  // namespace orvanta
