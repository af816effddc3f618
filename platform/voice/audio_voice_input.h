#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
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
  void EndTake(std::function<void(const QByteArray& samples)> done) override;
  void DropTake() override;
  int SampleRate() const override;

 private:
  void Read();
  void StateChanged();
  // Hands the take over once it holds `wanted_` bytes, or `anyway`.
  void FinishTake(bool anyway);

  Events events_;
  std::unique_ptr<QAudioSource> source_;
  QIODevice* device_ = nullptr;
  QByteArray recent_;  // the latest samples while no take runs
  QByteArray take_;
  bool taking_ = false;
  QElapsedTimer taken_;    // since the take started
  qsizetype wanted_ = -1;  // the take's length once it has ended
  std::function<void(const QByteArray&)> done_;
  QTimer late_;  // a device that stops delivering does not hold up a take
};

}  // namespace orvanta
