#pragma once
// The click sounds of the commands: a cue code names a file of the lesson
// tree's cue folder.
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

  // The cue file of `code` (see lesson_tree::CueFile); any other code names
  // the cue folder itself, which cannot be played, so the platform's default
  // sound plays. Returns at once; a new cue cuts the one playing.
  void PlayCue(int16_t code);

 private:
  QString lessonsFolder_;
  SoundPlayer& player_;
};

}  // namespace orvanta
