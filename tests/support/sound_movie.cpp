/*
 * Has ffmpeg encode a sound as an SWF on its standard output, takes that movie's tags out and
 * wraps them in a new movie behind a coloured shape.
 */
#include "tests/support/sound_movie.h"

#include <QProcess>

#include "tests/support/swf_writer.h"

namespace orvanta::swf {

QByteArray DrawnSoundMovie(const QColor& colour, const QString& source, const QByteArray& lastFrame) {
  QProcess ffmpeg;
  ffmpeg.start("ffmpeg", {"-nostdin", "-loglevel", "error", "-f", "lavfi", "-i", source, "-c:a", "libmp3lame", "-ar",
                          "44100", "-f", "swf", "-"});
  // An ffmpeg that cannot start makes the wait false too.
  if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0) return {};
  Tags stream = TagsOf(ffmpeg.readAllStandardOutput());
  const QByteArray showFrame = Tag(1, {});
  if (stream.frameCount <= 0) return {};
  if (!lastFrame.isEmpty()) {
    // The tags end with the last frame's ShowFrame, in a short or a long header.
    const qsizetype at =
        stream.tags.endsWith(showFrame) ? stream.tags.size() - showFrame.size() : stream.tags.size() - 2;
    stream.tags.insert(at, lastFrame);
  }
  // The shape goes before the first ShowFrame, so one placing serves the later frames too.
  return MovieOfTags(Qt::white, stream.frameRate, stream.frameCount, ColourShape(1, colour, 1) + stream.tags);
}

}  // namespace orvanta::swf
