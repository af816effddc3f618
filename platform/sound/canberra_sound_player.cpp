#include "platform/sound/canberra_sound_player.h"

#include <canberra.h>

namespace orvanta {

namespace {
// All cues share one playback id, so cancelling it cuts whichever cue plays.
constexpr uint32_t kCueId = 1;
// The "event" role is what desktops mute with their event-sound switch; the
// cues are part of the lessons, not desktop notifications.
constexpr const char* kRole = "game";
// The desktop's default beep, which a file that cannot be played gives in
// its place.
constexpr const char* kDefaultSound = "bell";
}  // namespace

CanberraSoundPlayer::CanberraSoundPlayer() {
  if (ca_context_create(&context_) != CA_SUCCESS) {
    context_ = nullptr;
    return;
  }
  ca_context_change_props(context_, CA_PROP_APPLICATION_NAME, "Orvanta", CA_PROP_APPLICATION_ID, "orvanta", nullptr);
}

CanberraSoundPlayer::~CanberraSoundPlayer() {
  if (context_) ca_context_destroy(context_);
}

void CanberraSoundPlayer::Play(const QString& nativePath) {
  if (!context_) return;
  ca_context_cancel(context_, kCueId);
  const QByteArray file = nativePath.toLocal8Bit();
  int played = ca_context_play(context_, kCueId, CA_PROP_MEDIA_FILENAME, file.constData(), CA_PROP_MEDIA_ROLE, kRole,
                               CA_PROP_CANBERRA_CACHE_CONTROL, "never", nullptr);
  if (played == CA_SUCCESS || played == CA_ERROR_NODRIVER || played == CA_ERROR_DISCONNECTED) return;
  ca_context_play(context_, kCueId, CA_PROP_EVENT_ID, kDefaultSound, CA_PROP_MEDIA_ROLE, kRole, nullptr);
}

}  // namespace orvanta
