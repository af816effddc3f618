#pragma once
#include <QBuffer>
#include <QObject>
#include <memory>

#include "platform/voice/take_playback.h"

class QAudioSink;

namespace orvanta {

// TakePlayback on Qt Multimedia's QAudioSink, which takes the file's
// samples as they are: the takes are plain PCM, so no decoder is needed.
class AudioTakePlayback final : public QObject, public TakePlayback {
 public:
  AudioTakePlayback();
  ~AudioTakePlayback() override;

  bool Play(const QString& path) override;
  void Stop() override;
  void SetFinished(std::function<void()> finished) override { finished_ = std::move(finished); }

 private:
  void StateChanged();

  std::unique_ptr<QAudioSink> sink_;
  QBuffer samples_;
  std::function<void()> finished_;
};

}  // namespace orvanta
