#pragma once
// Plays one recorded take, or one sound made in memory, at a time on the
// default output.
#include <QByteArray>
#include <QString>

namespace orvanta {

class TakePlayback {
 public:
  virtual ~TakePlayback() = default;
  // Stops what plays and starts the WAV file at `path`. False when there is
  // no output to play it on or the file is not a 16-bit PCM WAV file.
  virtual bool Play(const QString& path) = 0;
  // The same for a whole 16-bit PCM WAV file in memory.
  virtual bool PlayWav(const QByteArray& wav) = 0;
  virtual void Stop() = 0;
};

}  // namespace orvanta
