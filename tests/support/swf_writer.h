#pragma once
// Hand-made SWF movies for the tests: tags, a stage with one shape of one
// colour, and AVM1 action records, so that a test can say exactly what a
// movie's scripts do.
#include <QByteArray>
#include <QColor>
#include <QSize>
#include <QString>

namespace orvanta::swf {

QByteArray U16(int value);
QByteArray U32(qint64 value);
// A tag with a long header, which every tag may have.
QByteArray Tag(int code, const QByteArray& body);

// Actions, each one record; Script() ends a list of them.
QByteArray Action(int code, const QByteArray& data = {});
QByteArray PushString(const QString& text);
QByteArray PushInt(int value);
QByteArray Script(const QByteArray& actions);  // the records and their End action
// A DoAction tag running `actions`.
QByteArray DoAction(const QByteArray& actions);
// An If (jump when true) or a Jump over the next `bytes`.
QByteArray If(int bytes);
QByteArray GotoFrame(int frame);

// Places character `id` at `depth` (PlaceObject2).
QByteArray Place(int id, int depth);
// A sprite of one frame holding `tags`.
QByteArray Sprite(int id, const QByteArray& tags);

// Sound. `flags` is the sound records' byte: format << 4 | rate code << 2
// (0..3 for 5.5, 11, 22, 44 kHz) | 2 for 16 bits | 1 for stereo.
QByteArray SoundStreamHead(int flags, int samplesPerBlock);
QByteArray SoundStreamBlock(const QByteArray& data);
// A sound definition of `data` as SWF keeps it (MP3 data opening with its
// samples to skip).
QByteArray DefineSound(int id, int flags, qint64 sampleCount, const QByteArray& data);
// Starts sound `id`, or stops it with `stop`.
QByteArray StartSound(int id, bool stop = false);

// The stage of the movies below, in pixels, unless one is given.
inline constexpr QSize kStage(320, 240);

// The tags that draw a shape of `colour` filling the stage, as character
// `id`, placed at `depth`.
QByteArray ColourShape(int id, const QColor& colour, int depth, QSize stage = kStage);

// A movie on a stage of `background` at 12 frames a second, its `frames`
// each a list of tags (ShowFrame is added).
QByteArray Movie(const QColor& background, const QList<QByteArray>& frames, int version = 8, QSize stage = kStage);
// The same of `tags` that show `frameCount` frames themselves, at
// `frameRate` frames a second in 256ths.
QByteArray MovieOfTags(const QColor& background, int frameRate, int frameCount, const QByteArray& tags, int version = 8,
                       QSize stage = kStage);
// The tags of the movie `swf` (uncompressed), its End tag left out, and
// its frame rate in 256ths and the ShowFrame tags among them; an empty list
// for bytes that are no such movie.
struct Tags {
  QByteArray tags;
  int frameRate = 0;
  int frameCount = 0;
};
Tags TagsOf(const QByteArray& swf);

}  // namespace orvanta::swf
