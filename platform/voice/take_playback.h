#pragma once
// Plays one recorded take at a time on the default output.
#include <QString>
#include <functional>

namespace orvanta {

class TakePlayback {
 public:
  virtual ~TakePlayback() = default;
  // Stops what plays and starts the WAV file at `path`. False when there is
  // no output to play it on or the file is not a 16-bit PCM WAV file.
  virtual bool Play(const QString& path) = 0;
  virtual void Stop() = 0;
  // Called once a take has played to its end or the output failed.
  virtual void SetFinished(std::function<void()> finished) = 0;
};

}  // namespace orvanta
