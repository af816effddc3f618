// Whether a movie keeps to itself, read from its tags: the scripts of each
// kind of place that holds them (frames, sprites, buttons, clips), read action
// by action.
#include "platform/media/swf_summary.h"

#include <gtest/gtest.h>

#include "tests/support/swf_writer.h"

namespace orvanta {
namespace {

using namespace swf;

// A DefineButton2 whose one condition runs `actions` on release.
QByteArray Button(int id, const QByteArray& actions) {
  const QByteArray records = char(0x0f) /* every state */ + U16(1) /* character */ + U16(1) /* depth */ +
                             char(0) /* identity matrix */ + char(0) /* no colour transform */ + char(0) /* end */;
  const QByteArray condition = U16(0) /* last */ + U16(0x0008) /* release */ + Script(actions);
  return Tag(34, U16(id) + char(0) + U16(int(2 + records.size())) + records + condition);
}

const QByteArray kStop = Action(0x07);
const QByteArray kGlobalSet = PushString("_global") + Action(0x1C) + PushString("x") + PushInt(1) + Action(0x4F);
const QByteArray kInterval = PushInt(100) + PushString("hide") + Action(0x1C) + PushInt(2) + PushString("setInterval") +
                             Action(0x3D) + Action(0x17);
const QByteArray kLoadLevel = Action(0x83, QByteArray("page.swf\0_level1\0", 17));
const QByteArray kStage =
    PushString("Stage") + Action(0x1C) + PushString("scaleMode") + PushString("noScale") + Action(0x4F);
const QByteArray kAttachSound = PushString("tone") + PushInt(1) + PushString("s") + Action(0x1C) +
                                PushString("attachSound") + Action(0x52) + Action(0x17);
const QByteArray kSilence = PushInt(0) + PushInt(1) + PushInt(0) + PushString("Sound") + Action(0x40) +
                            PushString("setVolume") + Action(0x52) + Action(0x17);
const QByteArray kClock = Action(0x34) + Action(0x17);

TEST(SwfSummaryTest, AMovieKeepsToItselfOnlyWhenNoScriptReachesBeyondItsTimeline) {
  const struct {
    const char* movie;
    QList<QByteArray> frames;
    bool keeps;
  } cases[] = {
      {"no script", {ColourShape(1, Qt::green, 1)}, true},
      {"stop() at its end", {ColourShape(1, Qt::green, 1), DoAction(kStop)}, true},
      {"play, go to a frame and to a label",
       {DoAction(Action(0x06) + GotoFrame(1) + Action(0x8C, QByteArray("end\0", 4)) + Action(0x04) + Action(0x05))},
       true},
      {"stop() in a sprite", {Sprite(2, DoAction(kStop))}, true},
      {"a button that goes to a frame", {Button(3, GotoFrame(1) + Action(0x06))}, true},
      {"sets _global.x", {DoAction(kGlobalSet)}, false},
      {"starts an interval", {DoAction(kInterval)}, false},
      {"loads a movie into level 1", {DoAction(kLoadLevel)}, false},
      {"sets the stage's scale mode", {DoAction(kStage)}, false},
      {"attaches a sound", {DoAction(kAttachSound)}, false},
      {"silences a new Sound", {DoAction(kSilence)}, false},
      {"reads the clock", {DoAction(kClock)}, false},
      {"reads the clock in a sprite", {Sprite(2, DoAction(kClock))}, false},
      {"reads the clock on a sprite's first run", {Tag(59, U16(2) + Script(kClock))}, false},
      {"reads the clock in a button", {Button(3, kClock)}, false},
      {"a button of the first kind", {Tag(7, U16(3) + char(0) + Script(kStop))}, false},
      {"clip events", {Tag(26, char(0x82) + U16(1) + U16(1) + U16(0) + U32(0) + U32(0))}, false},
      {"actions cut short of their End", {Tag(12, kStop)}, false},
      {"a video stream", {Tag(60, U16(4) + U16(2) + U16(320) + U16(240) + char(0) + char(2))}, false},
      {"ActionScript 3", {Tag(69, QByteArray("\x08\0\0\0", 4))}, false},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.movie);
    std::string error;
    const std::optional<SwfSummary> summary = SummariseSwf(Movie(Qt::white, each.frames), error);
    ASSERT_TRUE(summary.has_value()) << error;
    EXPECT_TRUE(summary->lengthMatches);
    EXPECT_EQ(KeepsToItself(*summary), each.keeps);
  }
}

// A movie stays on its last frame when an action of that frame stops it;
// elsewhere a stop leaves the timeline to start again at its end.
TEST(SwfSummaryTest, AStopInTheLastFrameKeepsTheMovieThere) {
  const QByteArray kGoOn = DoAction(Action(0x06));
  const struct {
    const char* movie;
    QList<QByteArray> frames;
    bool stops;
  } cases[] = {
      {"stop() in its last frame", {ColourShape(1, Qt::green, 1), kGoOn, DoAction(kStop)}, true},
      {"stop() after other actions", {kGoOn, DoAction(PushString("x") + Action(0x17) + kStop)}, true},
      {"stop() in its only frame", {DoAction(kStop)}, true},
      {"no script", {ColourShape(1, Qt::green, 1), {}}, false},
      {"stop() in an earlier frame", {DoAction(kStop), kGoOn}, false},
      {"stop() in a sprite's last frame", {kGoOn, Sprite(2, DoAction(kStop))}, false},
      {"a stop action's code as a pushed string", {kGoOn, DoAction(PushString(QString(QChar(0x07))))}, false},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.movie);
    std::string error;
    const std::optional<SwfSummary> summary = SummariseSwf(Movie(Qt::white, each.frames), error);
    ASSERT_TRUE(summary.has_value()) << error;
    EXPECT_EQ(summary->stopsAtLastFrame, each.stops);
  }
}

// A sprite is walked as part of the movie: a sprite whose tags run past it
// is a damaged movie, not a reason to read on.
TEST(SwfSummaryTest, ASpriteWhoseTagsRunPastItIsDamaged) {
  const QByteArray inner = DoAction(kStop);
  const QByteArray sprite = U16(39 << 6 | 0x3f) + U32(4 + inner.size() - 3) + U16(2) + U16(1) + inner;
  std::string error;
  EXPECT_FALSE(SummariseSwf(Movie(Qt::white, {sprite}), error).has_value());
  EXPECT_NE(error.find("sprite"), std::string::npos) << error;
}

}  // namespace
}  // namespace orvanta
