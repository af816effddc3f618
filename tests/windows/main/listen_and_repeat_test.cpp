// Listen and repeat on a lesson page: recording, the take kept and played
// back, and every failure told while the lesson plays on.
#include "windows/main/listen_and_repeat.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <map>

#include "platform/voice/wav_pcm.h"

namespace orvanta {
namespace {

// A voice input that "hears" what the test puts into `heard`.
struct FakeInput final : VoiceInput {
  // Filled through SetEvents. The tests call Level and Fault on it directly, in the device's
  // place.
  Events events;
  bool open = false;
  bool deviceThere = true;
  bool taking = false;
  // The length has to be given: the literal holds zero bytes, and a QByteArray built from the bare
  // pointer would end at the first of them. The samples must not be all zero either, because such
  // a take is told as a muted microphone.
  QByteArray heard = QByteArray("\x10\x00\x20\x00", 4);
  QStringList* log = nullptr;

  void SetEvents(Events e) override { events = std::move(e); }
  // Opening an input that is already open succeeds without a log entry, so "open input" in the log
  // marks a real change from closed to open.
  bool Open(VoiceFault* fault) override {
    if (!deviceThere) {
      if (fault) *fault = VoiceFault::NoDevice;
      return false;
    }
    if (!open) *log << "open input";
    open = true;
    return true;
  }
  // Closing lets a take that runs or ends go, as the device does.
  void Close() override {
    if (open) *log << "close input";
    open = false;
    DropTake();
  }
  bool IsOpen() const override { return open; }
  void StartTake() override { taking = true; }
  void EndTake(std::function<void(const QByteArray&)> done) override {
    taking = false;
    // With deliverAtOnce the samples arrive inside this call, so the caller's follow-up steps run
    // before EndTake returns. Otherwise the callback waits in pending until a test calls it, which
    // stands for the time between the end of a take and its last samples.
    if (deliverAtOnce)
      done(heard);
    else
      pending = std::move(done);
  }
  // Clearing pending means the callback can no longer run. Tests that assert on pending can thus
  // tell an ended take still on its way from one that was dropped.
  void DropTake() override {
    taking = false;
    pending = nullptr;
  }
  bool deliverAtOnce = true;
  std::function<void(const QByteArray&)> pending;
  int SampleRate() const override { return 16000; }
};

struct FakePlayback final : TakePlayback {
  bool outputThere = true;
  QStringList* log = nullptr;
  bool Play(const QString& path) override {
    // A playback that fails leaves no step in the log; the result alone reports it.
    if (outputThere) *log << "play " + path;
    return outputThere;
  }
  bool PlayWav(const QByteArray&) override { return false; }
  void Stop() override {}
};

// The movie's pause, as the listen-and-repeat commands leave it.
struct FakeMovie final : MoviePlayback {
  // Points at the fixture's flag, so a test can set the pause state before or between commands and
  // read it afterwards.
  bool* paused = nullptr;
  QStringList* log = nullptr;
  bool IsLoading() const override { return false; }
  bool IsPaused() const override { return *paused; }
  void SetPaused(bool p) override {
    *paused = p;
    *log << (p ? "pause movie" : "play movie on");
  }
  void Restart() override {}
};

// The fakes and the callbacks write to one shared log, so a test can compare the order of steps
// across input, movie, playback and display in a single list.
class ListenAndRepeatTest : public ::testing::Test {
 protected:
  ListenAndRepeatTest() {
    input.log = &log;
    playback.log = &log;
    movie.paused = &paused;
    movie.log = &log;
  }

  // The callbacks capture the fixture, so the object returned must not outlive it; the tests hold
  // it as a local.
  ListenAndRepeat Make() {
    return ListenAndRepeat({
        .input = input,
        .playback = playback,
        .movie = movie,
        .KeepTake =
            [this](const LessonPage& at, const QByteArray& wav) {
              // An empty path reports that the take could not be written; nothing is logged or
              // kept then.
              if (!canKeep) return QString();
              // The first arg call fills %1 and %2 together and the second fills the %3 that is
              // left: folder "1", lesson text and page 2 give 1/kewen-2.wav.
              const QString path = QStringLiteral("%1/%2-%3.wav").arg(at.courseFolder, ModeName(at.mode)).arg(at.page);
              kept[path] = wav;
              log << "keep " + path;
              return path;
            },
        .NewestTake = [this](const LessonPage&) { return kept.empty() ? QString() : kept.rbegin()->first; },
        .Tell = [this](const QString& text) { log << "tell " + text; },
        .ShowRecording = [this](bool on) { log << (on ? "show recording" : "show idle"); },
        .ShowLevel = [this](double level) { levels << level; },
        .RunTakeLimit = [this](bool run) { log << (run ? "limit runs" : "limit stops"); },
    });
  }

  // Returns the first message in the log without its five-character "tell " prefix, or an empty
  // string if there is none. A test after a later message has to clear the log first.
  QString Told() const {
    for (const QString& step : log)
      if (step.startsWith("tell ")) return step.mid(5);
    return {};
  }

  FakeInput input;
  FakePlayback playback;
  FakeMovie movie;
  QStringList log;
  // The place a test hands to PageShown; nullopt stands for being off the lesson pages.
  std::optional<LessonPage> page = LessonPage{"1", LessonMode::LessonText, 2};
  bool paused = false;
  bool canKeep = true;
  // Sorted by path, not by time. NewestTake returns the last key, which is the newest take only
  // while a test keeps a single path: kewen-10 would sort before kewen-2.
  std::map<QString, QByteArray> kept;
  QList<double> levels;
};

TEST_F(ListenAndRepeatTest, VRecordsAndVAgainKeepsTheTakeAndPlaysItBack) {
  ListenAndRepeat listen = Make();
  listen.PageShown(page);
  ASSERT_TRUE(listen.Record());
  EXPECT_TRUE(input.taking);
  EXPECT_EQ(log, QStringList({"open input", "pause movie", "show recording", "limit runs"}));
  input.events.Level(0.5);
  log.clear();
  // The second call ends the take. As the fake delivers at once, keeping and playing back happen
  // before it returns.
  ASSERT_TRUE(listen.Record());
  EXPECT_EQ(log, QStringList({"limit stops", "show idle", "keep 1/kewen-2.wav", "play 1/kewen-2.wav"}));
  // What is kept is a whole WAV, not bare samples: it has to read back as mono, at the rate the
  // input reports, with the heard bytes unchanged.
  const std::optional<WavPcm> take = ReadWav(kept["1/kewen-2.wav"]);
  ASSERT_TRUE(take);
  EXPECT_EQ(take->sampleRate, 16000);
  EXPECT_EQ(take->channels, 1);
  EXPECT_EQ(take->samples, input.heard);
  EXPECT_EQ(levels, QList<double>{0.5});
  EXPECT_TRUE(paused) << "the movie stays paused while the take plays";
}

TEST_F(ListenAndRepeatTest, TheTimeLimitEndsTheTakeAsVDoes) {
  ListenAndRepeat listen = Make();
  listen.PageShown(page);
  listen.Record();
  log.clear();
  listen.TakeLimitReached();
  EXPECT_EQ(log, QStringList({"limit stops", "show idle", "keep 1/kewen-2.wav", "play 1/kewen-2.wav"}));
  log.clear();
  listen.TakeLimitReached();
  EXPECT_TRUE(log.isEmpty()) << "a limit that comes late ends nothing";
}

TEST_F(ListenAndRepeatTest, TheTakeIsKeptOnceItsLastSamplesHaveCome) {
  // Holds the samples back, so the test can look at the state between the end of a take and their
  // arrival.
  input.deliverAtOnce = false;
  ListenAndRepeat listen = Make();
  listen.PageShown(page);
  listen.Record();
  listen.Record();
  EXPECT_TRUE(kept.empty());
  log.clear();
  // The key counts as handled although it starts nothing, so a true result does not prove that a
  // take runs.
  EXPECT_TRUE(listen.Record()) << "V while the take ends";
  listen.TakeLimitReached();
  EXPECT_TRUE(log.isEmpty()) << "neither V nor the limit starts or ends another take meanwhile";
  ASSERT_TRUE(input.pending);
  input.pending(input.heard);
  // The limit and the recording display stop only now, together with the samples, and not at the
  // second V, when the page has stayed the same.
  EXPECT_EQ(log, QStringList({"limit stops", "show idle", "keep 1/kewen-2.wav", "play 1/kewen-2.wav"}));
}

TEST_F(ListenAndRepeatTest, OffALessonPageTheKeysDoNothing) {
  page.reset();
  ListenAndRepeat listen = Make();
  listen.PageShown(page);
  // False means the key was not handled. The empty log also shows that the microphone was not
  // opened.
  EXPECT_FALSE(listen.Record());
  EXPECT_FALSE(listen.PlayAgain());
  EXPECT_TRUE(log.isEmpty());
}

TEST_F(ListenAndRepeatTest, WithoutAMicrophoneTheLearnerIsToldAndTheMoviePlaysOn) {
  input.deviceThere = false;
  ListenAndRepeat listen = Make();
  listen.PageShown(page);
  // True although no take starts: on a lesson page the key is handled by telling the learner why.
  EXPECT_TRUE(listen.Record());
  EXPECT_FALSE(listen.Recording());
  EXPECT_FALSE(paused);
  EXPECT_TRUE(Told().contains(QStringLiteral("没有找到可用的麦克风"))) << Told().toStdString();
}

TEST_F(ListenAndRepeatTest, ASoundServerThatGoesAwayEndsTheTakeAndTheMoviePlaysOn) {
  ListenAndRepeat listen = Make();
  listen.PageShown(page);
  listen.Record();
  log.clear();
  input.events.Fault(VoiceFault::ServerGone);
  EXPECT_FALSE(listen.Recording());
  EXPECT_FALSE(paused);
  EXPECT_TRUE(kept.empty());
  // The movie goes on because it was playing before the take paused it, and the message comes
  // after everything is back in place.
  EXPECT_EQ(log, QStringList({"limit stops", "show idle", "play movie on",
                              QStringLiteral("tell 声音服务中断，录音已停止。课程照常播放。")}));
}

TEST_F(ListenAndRepeatTest, ATakeWithoutSamplesIsToldAsALostSoundServer) {
  // No bytes at all is a different case from silence: zero samples are told as a muted microphone,
  // an empty take as a sound service that broke off.
  input.heard.clear();
  ListenAndRepeat listen = Make();
  listen.PageShown(page);
  listen.Record();
  listen.Record();
  EXPECT_TRUE(kept.empty());
  EXPECT_FALSE(paused);
  EXPECT_TRUE(Told().contains(QStringLiteral("声音服务中断"))) << Told().toStdString();
}

TEST_F(ListenAndRepeatTest, AFaultBetweenTakesIsToldOnlyWhenTheLearnerRecords) {
  ListenAndRepeat listen = Make();
  listen.PageShown(page);
  listen.PageShown(page);
  input.open = false;
  // With no take running there is nothing to stop, so the fault must not interrupt the learner
  // with a message.
  input.events.Fault(VoiceFault::ServerGone);
  EXPECT_TRUE(Told().isEmpty());
}

TEST_F(ListenAndRepeatTest, AMutedMicrophoneIsToldAndNoTakeIsKept) {
  // 3200 zero bytes are 1600 samples, a tenth of a second at 16000 Hz: a take that has arrived but
  // is silent throughout.
  input.heard = QByteArray(3200, '\0');
  paused = true;  // the learner had paused the movie: it stays paused
  ListenAndRepeat listen = Make();
  listen.PageShown(page);
  listen.Record();
  listen.Record();
  EXPECT_TRUE(kept.empty());
  EXPECT_TRUE(paused);
  EXPECT_TRUE(Told().contains(QStringLiteral("静音"))) << Told().toStdString();
}

TEST_F(ListenAndRepeatTest, ATakeThatCannotBeWrittenIsTold) {
  canKeep = false;
  ListenAndRepeat listen = Make();
  listen.PageShown(page);
  listen.Record();
  listen.Record();
  EXPECT_TRUE(Told().contains(QStringLiteral("无法保存"))) << Told().toStdString();
  EXPECT_FALSE(paused) << "the movie plays on";
}

TEST_F(ListenAndRepeatTest, ShiftVPlaysThePagesNewestTakeAgain) {
  ListenAndRepeat listen = Make();
  listen.PageShown(page);
  // Nothing is kept yet, so NewestTake gives an empty path, and the key is still handled, with a
  // message.
  EXPECT_TRUE(listen.PlayAgain());
  EXPECT_TRUE(Told().contains(QStringLiteral("还没有录音"))) << Told().toStdString();
  listen.Record();
  listen.Record();
  log.clear();
  // The first playback left the movie paused. Setting it playing again makes PlayAgain do the
  // pausing itself, which has to come before the take sounds.
  paused = false;
  EXPECT_TRUE(listen.PlayAgain());
  EXPECT_EQ(log, QStringList({"pause movie", "play 1/kewen-2.wav"}));
}

TEST_F(ListenAndRepeatTest, WithoutASoundOutputThePlaybackIsTold) {
  playback.outputThere = false;
  ListenAndRepeat listen = Make();
  listen.PageShown(page);
  listen.Record();
  listen.Record();
  // The take is kept before playback is tried, so a missing output does not lose it.
  EXPECT_EQ(kept.size(), 1u);
  EXPECT_TRUE(Told().contains(QStringLiteral("无法播放录音"))) << Told().toStdString();
  EXPECT_FALSE(paused) << "the movie plays on";
}

// The microphone stays closed for a learner who never records; after the
// first take it is kept ready on lesson pages, so later takes start at once.
TEST_F(ListenAndRepeatTest, TheInputOpensAtTheFirstTakeAndThenStaysReadyOnLessonPagesOnly) {
  ListenAndRepeat listen = Make();
  listen.PageShown(page);
  listen.PageShown(page);
  EXPECT_FALSE(input.open) << "opened before the learner asked to record";
  listen.Record();
  listen.Record();
  log.clear();
  page.reset();
  listen.PageShown(page);
  page = LessonPage{"1", LessonMode::LessonText, 3};
  listen.PageShown(page);
  // The log was cleared after the take, so both steps come from the page turns: leaving closes the
  // input, and arriving on page 3 opens it again without another V.
  EXPECT_EQ(log, QStringList({"close input", "open input"}));
}

TEST_F(ListenAndRepeatTest, PagingOnDuringATakeDropsIt) {
  ListenAndRepeat listen = Make();
  listen.PageShown(page);
  listen.Record();
  page->page = 3;
  log.clear();
  listen.PageShown(page);
  EXPECT_FALSE(listen.Recording());
  EXPECT_FALSE(input.taking);
  EXPECT_TRUE(kept.empty());
  // There is no "play movie on" here: a page turn drops the take without undoing the pause it
  // made.
  EXPECT_EQ(log, QStringList({"limit stops", "show idle"}));
}

// V, V and at once a page turn: the take had ended, so it is kept (not
// played over the page now shown) once its last samples come, whether the
// learner went to another lesson page or left the lesson pages.
TEST_F(ListenAndRepeatTest, ATakeEndedBeforeThePageTurnsIsKeptOnceItsLastSamplesCome) {
  struct Case {
    std::optional<LessonPage> next;
    // The steps expected once the samples come. Off the lesson pages the input has to stay open
    // until then and close after the take is kept, or the samples would be lost.
    QStringList onArrival;
  };
  for (const Case& c : {Case{LessonPage{"1", LessonMode::LessonText, 3}, {"keep 1/kewen-2.wav"}},
                        Case{std::nullopt, {"keep 1/kewen-2.wav", "close input"}}}) {
    SCOPED_TRACE(c.next ? "another page" : "off the lesson pages");
    // Both rounds keep under the same path, so the first round's take would otherwise hide a
    // missing one in the second.
    kept.clear();
    page = LessonPage{"1", LessonMode::LessonText, 2};
    input.deliverAtOnce = false;
    ListenAndRepeat listen = Make();
    listen.PageShown(page);
    listen.Record();
    listen.Record();
    page = c.next;
    log.clear();
    listen.PageShown(page);
    EXPECT_FALSE(listen.Recording());
    // The page turn ends the recording display at once, before the samples are there. On an
    // unchanged page these two steps wait for the samples.
    EXPECT_EQ(log, QStringList({"limit stops", "show idle"}));
    ASSERT_TRUE(input.pending) << "the ended take was dropped";
    log.clear();
    paused = false;  // the page shown now plays its own movie
    input.pending(input.heard);
    EXPECT_EQ(log, c.onArrival);
    // The path still names page 2, where the take was recorded, although another place is shown by
    // now.
    const std::optional<WavPcm> take = ReadWav(kept["1/kewen-2.wav"]);
    ASSERT_TRUE(take);
    EXPECT_EQ(take->samples, input.heard);
    // Both rounds share the fixture's input, so it is closed before the next ListenAndRepeat is
    // made.
    input.Close();
  }
}

TEST_F(ListenAndRepeatTest, ASoundServerThatGoesAwayBeforeAnEndedTakeOfAPageLeftCameIsToldAndVRecordsAgain) {
  input.deliverAtOnce = false;
  ListenAndRepeat listen = Make();
  listen.PageShown(page);
  listen.Record();
  listen.Record();
  page->page = 3;
  listen.PageShown(page);
  log.clear();
  paused = false;
  // Loses the awaited samples as a broken device would; the fault is reported after that.
  input.DropTake();
  input.events.Fault(VoiceFault::ServerGone);
  // The message stands alone because the page turn has already stopped the limit and the display,
  // and the movie is playing.
  EXPECT_EQ(log, QStringList({QStringLiteral("tell 声音服务中断，录音已停止。课程照常播放。")}));
  EXPECT_TRUE(kept.empty());
  log.clear();
  EXPECT_TRUE(listen.Record());
  // Record also returns true when V is ignored while a take ends, so this check is what shows that
  // the lost take no longer blocks a new one.
  EXPECT_TRUE(listen.Recording()) << "V no longer records";
}

TEST_F(ListenAndRepeatTest, ACommandThatLeavesThePageAsItWasKeepsTheTake) {
  ListenAndRepeat listen = Make();
  listen.PageShown(page);
  listen.Record();
  // The same place shown again is not a page turn, so the running take must survive it; compare
  // PagingOnDuringATakeDropsIt.
  listen.PageShown(page);
  EXPECT_TRUE(listen.Recording());
}

}  // namespace
}  // namespace orvanta
