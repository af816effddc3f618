#include "services/sound_cues.h"

#include "platform/paths/program_path.h"
#include "platform/sound/sound_player.h"

namespace orvanta {

namespace {
QString CueFile(int16_t code) {
  switch (code) {
    case 61:
      return QStringLiteral("Clique.wav");
    case 62:
      return QStringLiteral("wrong.wav");
    case 63:
      return QStringLiteral("click.wav");
    default:
      return {};
  }
}
}  // namespace

SoundCues::SoundCues(QString programFolder, SoundPlayer& player)
    : programFolder_(std::move(programFolder)), player_(player) {}

void SoundCues::PlayCue(int16_t code) {
  if (!SoundOn) return;
  player_.Play(orvanta::NativePath(programFolder_, QStringLiteral("\\music\\") + CueFile(code)));
}

}  // namespace orvanta
