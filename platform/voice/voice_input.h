#pragma once
// The learner's voice from the default input device, as 16-bit mono PCM.
#include <QByteArray>
#include <functional>

namespace orvanta {

// Why the voice cannot be heard.
enum class VoiceFault {
  NoDevice,    // no input device, or none the sound server would open
  ServerGone,  // the sound server went away or the device stopped delivering
};

class VoiceInput {
 public:
  struct Events {
    std::function<void(double level)> Level;  // peak of the latest samples, 0..1
    std::function<void(VoiceFault fault)> Fault;
  };

  virtual ~VoiceInput() = default;
  virtual void SetEvents(Events events) = 0;

  // Opens the default input and keeps its latest moments ready, so that a
  // take can begin before the call that starts it. Returns false, with
  // the fault, when it cannot. Opening an open input does nothing.
  virtual bool Open(VoiceFault* fault) = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;

  // A take begins with what was heard a short while before this call, so
  // that the samples still on their way from the device are not lost.
  virtual void StartTake() = 0;
  // Ends the take now. `done` gets its samples, as long as the take ran,
  // once they have come from the device: at once from most devices, later
  // from one that hands its samples on in long blocks. The input stays open.
  virtual void EndTake(std::function<void(const QByteArray& samples)> done) = 0;
  // Ends the take and lets its samples go.
  virtual void DropTake() = 0;
  virtual int SampleRate() const = 0;
};

}  // namespace orvanta
