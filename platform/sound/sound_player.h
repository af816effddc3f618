#pragma once
#include <QString>

namespace orvanta {

// Plays one sound file at a time, in the background.
class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  // Stops the sound still playing and starts `nativePath`; returns at once.
  // A file that cannot be played gives the platform's default sound, or
  // silence where there is none.
  virtual void Play(const QString& nativePath) = 0;
};

}  // namespace orvanta
