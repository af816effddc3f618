#pragma once
// A lesson page as most are made: a drawn stage of one colour with a stream
// sound, which ffmpeg encodes as MP3 from one of its sources.
#include <QByteArray>
#include <QColor>
#include <QString>

namespace orvanta::swf {

// A movie of `colour` sounding `source` (an ffmpeg lavfi source, e.g.
// "sine=frequency=440:duration=8") as an MP3 stream, one block a frame, with
// `lastFrame` (tags: a DoAction that stops it) in its last frame; empty when
// ffmpeg made none.
QByteArray DrawnSoundMovie(const QColor& colour, const QString& source, const QByteArray& lastFrame = {});

}  // namespace orvanta::swf
