#pragma once
// Listen and repeat in the main window: the voice input and the take
// playback of the platform, the takes kept in the user's data folder, the
// 30 s limit, and the voice meter of the skin, wired to the lesson player.
#include <QDateTime>
#include <QTimer>
#include <chrono>
#include <functional>

#include "platform/voice/audio_take_playback.h"
#include "platform/voice/audio_voice_input.h"
#include "services/take_store.h"
#include "windows/main/listen_and_repeat.h"

namespace orvanta {

class LessonPlayer;
class MainWindow;

class MainWindowListen {
 public:
  // What goes wrong is told on the window's notice line as a warning, for
  // the time it takes to read it; the lesson plays on.
  MainWindowListen(LessonPlayer& player, MainWindow& window);

  ListenAndRepeat& Listen() { return listen_; }
  // The one output of takes, shared with hearing a phrase again.
  TakePlayback& Playback() { return playback_; }
  // The page the lesson player left on show after a command.
  void PageShown(const std::optional<LessonPage>& page);

  // Told of every take kept: its page, when it was made and how long it is.
  using TakeKept = std::function<void(const LessonPage&, const QDateTime& made, std::chrono::milliseconds length)>;
  void SetTakeKept(TakeKept takeKept) { takeKept_ = std::move(takeKept); }
  // Told of every take written, with its file, before it plays back for
  // `length`.
  using TakeWritten = std::function<void(const LessonPage&, const QDateTime& made, const QString& path,
                                         const QByteArray& wav, std::chrono::milliseconds length)>;
  void SetTakeWritten(TakeWritten takeWritten) { takeWritten_ = std::move(takeWritten); }

 private:
  AudioVoiceInput input_;
  AudioTakePlayback playback_;
  TakeStore takes_;
  QTimer limit_;
  TakeKept takeKept_;
  TakeWritten takeWritten_;
  ListenAndRepeat listen_;
};

}  // namespace orvanta
