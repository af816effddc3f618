#pragma once
// The click sounds of the commands: a cue code names a file under "\music\".
#include <QString>
#include <cstdint>

namespace orvanta {

class SoundPlayer;

// The click, the cue every command plays.
inline constexpr int16_t kClickCue = 63;

class SoundCues {
 public:
  SoundCues(QString lessonsFolder, SoundPlayer& player);

  // While false (until the main window has loaded) no cue sounds.
  bool SoundOn = false;

  // 61 "Clique.wav", 62 "wrong.wav", 63 "click.wav"; any other code names
  // the "\music\" folder itself, which cannot be played, so the platform's
  // default sound plays. Returns at once; a new cue cuts the one playing.
  void PlayCue(int16_t code);

 private:
  QString lessonsFolder_;
  SoundPlayer& player_;
};

}  // namespace orvanta
