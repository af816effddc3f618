#pragma once
#include <QBuffer>
#include <memory>

#include "platform/voice/take_playback.h"

class QAudioSink;

namespace orvanta {

// TakePlayback on Qt Multimedia's QAudioSink, which takes the file's
// samples as they are: the takes are plain PCM, so no decoder is needed.
class AudioTakePlayback final : public TakePlayback {
 public:
  AudioTakePlayback();
  ~AudioTakePlayback() override;

  bool Play(const QString& path) override;
  bool PlayWav(const QByteArray& wav) override;
  void Stop() override;

 private:
  // The sink stays after the last sample until the next take or Stop: the
  // sound server still plays what it holds of the take.
  std::unique_ptr<QAudioSink> sink_;
  QBuffer samples_;
};

}  // namespace orvanta
