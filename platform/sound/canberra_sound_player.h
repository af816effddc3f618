#pragma once
#include "platform/sound/sound_player.h"

struct ca_context;

namespace orvanta {

// SoundPlayer on libcanberra. Without a sound server every call is silent.
class CanberraSoundPlayer final : public SoundPlayer {
 public:
  CanberraSoundPlayer();
  ~CanberraSoundPlayer() override;
  CanberraSoundPlayer(const CanberraSoundPlayer&) = delete;
  CanberraSoundPlayer& operator=(const CanberraSoundPlayer&) = delete;

  void Play(const QString& nativePath) override;

 private:
  ca_context* context_ = nullptr;
};

}  // namespace orvanta
