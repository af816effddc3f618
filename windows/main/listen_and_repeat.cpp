#include "windows/main/listen_and_repeat.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/voice/wav_pcm.h"

namespace orvanta {
namespace {

QString MessageFor(VoiceFault fault) {
  switch (fault) {
    case VoiceFault::NoDevice:
      return QStringLiteral("没有找到可用的麦克风，无法录音。请连接麦克风后再按 V。课程照常播放。");
    case VoiceFault::ServerGone:
      return QStringLiteral("声音服务中断，录音已停止。课程照常播放。");
  }
  return {};
}

// A muted input delivers exact zeros; a live one, even in a quiet room,
// never does for long.
bool Silent(const QByteArray& samples) {
  return std::all_of(samples.begin(), samples.end(), [](char b) { return b == 0; });
}

}  // namespace

ListenAndRepeat::ListenAndRepeat(ListenAndRepeatPorts ports) : ports_(std::move(ports)) {
  if (!ports_.KeepTake || !ports_.NewestTake || !ports_.Tell || !ports_.ShowRecording || !ports_.ShowLevel ||
      !ports_.RunTakeLimit)
    throw std::invalid_argument("ListenAndRepeat: every port must be given");
  ports_.input.SetEvents({
      .Level =
          [this](double level) {
            if (recording_) ports_.ShowLevel(level);
          },
      .Fault = [this](VoiceFault fault) { Fail(fault); },
  });
}

bool ListenAndRepeat::Record() {
  if (ending_) return true;
  if (recording_) {
    EndTake();
    return true;
  }
  if (!shown_) return false;
  VoiceFault fault = VoiceFault::NoDevice;
  if (!ports_.input.Open(&fault)) {
    ports_.Tell(MessageFor(fault));
    return true;
  }
  inputWanted_ = true;
  ports_.playback.Stop();
  ports_.input.StartTake();
  recording_ = true;
  page_ = *shown_;
  moviePausedBefore_ = ports_.movie.IsPaused();
  ports_.movie.SetPaused(true);
  ports_.ShowRecording(true);
  ports_.RunTakeLimit(true);
  if (takeStarts_) takeStarts_(page_);
  return true;
}

bool ListenAndRepeat::PlayAgain() {
  if (recording_ || ending_) return true;
  if (!shown_) return false;
  const QString take = ports_.NewestTake(*shown_);
  if (take.isEmpty()) {
    ports_.Tell(QStringLiteral("这一页还没有录音。按 V 录下自己的声音。"));
    return true;
  }
  ports_.movie.SetPaused(true);
  if (!ports_.playback.Play(take)) ports_.Tell(QStringLiteral("无法播放录音：没有可用的声音输出。"));
  return true;
}

void ListenAndRepeat::TakeLimitReached() {
  if (recording_ && !ending_) EndTake();
}

void ListenAndRepeat::PageShown(const std::optional<LessonPage>& page) {
  shown_ = page;
  FollowPageShown();
}

void ListenAndRepeat::FollowPageShown() {
  if (recording_ && shown_ != page_) {
    StopRecording();
    if (ending_) {
      // Ended before the page went: the take is the learner's, only its
      // last samples are still on their way.
      pageLeft_ = true;
    } else {
      // The learner went on: the take of a page no longer shown is dropped.
      ports_.input.DropTake();
    }
  }
  if (!shown_) {
    if (!recording_ && !ending_) ports_.input.Close();
    return;
  }
  // Quietly: a missing microphone is told when the learner asks for it.
  if (inputWanted_) ports_.input.Open(nullptr);
}

void ListenAndRepeat::EndTake() {
  ending_ = true;
  ports_.input.EndTake([this](const QByteArray& samples) { TakeArrived(samples); });
}

void ListenAndRepeat::TakeArrived(const QByteArray& samples) {
  const bool pageLeft = pageLeft_;
  if (recording_) StopRecording();
  TakeOver(KeepAndPlay(samples, !pageLeft));
  // The input, held open for the take's last samples, follows the page on
  // show again.
  if (pageLeft) FollowPageShown();
}

QString ListenAndRepeat::KeepAndPlay(const QByteArray& samples, bool playBack) {
  // No samples at all: the device stopped delivering without a word, the
  // server hangs.
  if (samples.isEmpty()) return MessageFor(VoiceFault::ServerGone);
  if (Silent(samples)) return QStringLiteral("没有录到声音：麦克风可能已静音。请检查麦克风后再按 V。");
  const QString path =
      ports_.KeepTake(page_, WavFile({.sampleRate = ports_.input.SampleRate(), .channels = 1, .samples = samples}));
  if (path.isEmpty()) return QStringLiteral("录音无法保存（数据文件夹不能写入）。");
  if (playBack && !ports_.playback.Play(path)) return QStringLiteral("无法播放录音：没有可用的声音输出。");
  return {};
}

void ListenAndRepeat::Fail(VoiceFault fault) {
  if (!recording_ && !ending_) return;  // the next V opens the input again
  if (recording_) StopRecording();
  TakeOver(MessageFor(fault));
}

void ListenAndRepeat::TakeOver(const QString& problem) {
  ending_ = false;
  const bool pageLeft = std::exchange(pageLeft_, false);
  if (!problem.isEmpty()) {
    // The movie of a page shown since is not the one the take paused.
    if (!pageLeft) ports_.movie.SetPaused(moviePausedBefore_);
    ports_.Tell(problem);
  }
}

void ListenAndRepeat::StopRecording() {
  recording_ = false;
  ports_.RunTakeLimit(false);
  ports_.ShowRecording(false);
}

}  // namespace orvanta
