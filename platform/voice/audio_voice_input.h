#pragma once
#include <QObject>
#include <memory>

#include "platform/voice/voice_input.h"

class QAudioSource;
class QIODevice;

namespace orvanta {

// VoiceInput on Qt Multimedia's QAudioSource: raw 16-bit mono PCM at
// 16 kHz, read as it arrives.
class AudioVoiceInput final : public QObject, public VoiceInput {
 public:
  AudioVoiceInput();
  ~AudioVoiceInput() override;

  void SetEvents(Events events) override { events_ = std::move(events); }
  bool Open(VoiceFault* fault) override;
  void Close() override;
  bool IsOpen() const override { return source_ != nullptr; }
  void StartTake() override;
  QByteArray EndTake() override;
  int SampleRate() const override;

 private:
  void Read();
  void StateChanged();

  Events events_;
  std::unique_ptr<QAudioSource> source_;
  QIODevice* device_ = nullptr;
  QByteArray recent_;  // the latest samples while no take runs
  QByteArray take_;
  bool taking_ = false;
};

}  // namespace orvanta
