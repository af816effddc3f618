#include "tests/support/sound_movie.h"

#include <QProcess>

#include "tests/support/swf_writer.h"

namespace orvanta::swf {

QByteArray DrawnSoundMovie(const QColor& colour, const QString& source) {
  QProcess ffmpeg;
  ffmpeg.start("ffmpeg", {"-nostdin", "-loglevel", "error", "-f", "lavfi", "-i", source, "-c:a", "libmp3lame", "-ar",
                          "44100", "-f", "swf", "-"});
  if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0) return {};
  const Tags stream = TagsOf(ffmpeg.readAllStandardOutput());
  if (stream.frameCount <= 0) return {};
  return MovieOfTags(Qt::white, stream.frameRate, stream.frameCount, ColourShape(1, colour, 1) + stream.tags);
}

}  // namespace orvanta::swf
