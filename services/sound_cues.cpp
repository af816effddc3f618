/*
 * Maps a cue code to a path under the lessons folder for a borrowed player, which must outlive
 * this object.
 */
#include "services/sound_cues.h"

#include "platform/paths/program_path.h"
#include "platform/sound/sound_player.h"
#include "services/lesson_tree/tree_names.h"

namespace orvanta {

SoundCues::SoundCues(QString lessonsFolder, SoundPlayer& player)
    : lessonsFolder_(std::move(lessonsFolder)), player_(player) {}

void SoundCues::PlayCue(int16_t code) {
  // A cue asked for while off is dropped, not held for later.
  if (!SoundOn) return;
  player_.Play(orvanta::NativePath(lessonsFolder_, lesson_tree::CueFile(code)));
}

}  // namespace orvanta
