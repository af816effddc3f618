#pragma once
// Plays one recorded take at a time on the default output.
#include <QString>

namespace orvanta {

class TakePlayback {
 public:
  virtual ~TakePlayback() = default;
  // Stops what plays and starts the WAV file at `path`. False when there is
  // no output to play it on or the file is not a 16-bit PCM WAV file.
  virtual bool Play(const QString& path) = 0;
  virtual void Stop() = 0;
};

}  // namespace orvanta
