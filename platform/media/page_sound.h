#pragma once
// The sound of a lesson page, read from its movie: every stream sound (a
// sound-stream head, then one block a frame) and every event sound (a sound
// definition started on a frame), on the root timeline and in sprites,
// mixed into one mono track on the movie's timeline at kPageSoundRate.
#include <QIODevice>
#include <QString>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/media/sound_decoder.h"

namespace orvanta {

// The most sound a page's track holds, and what it keeps in memory at most
// once read (16-bit samples: about 76 MiB).
inline constexpr double kMaxPageSoundSeconds = 30 * 60;

// What the window may tell the learner when a page's sound cannot be replayed.
inline constexpr char kCannotReplayMessage[] = "这一页的声音无法重播";

struct PageSound {
  enum class Status {
    Read,          // `samples` holds the page's sound
    NoSound,       // the movie has no sound
    CannotReplay,  // a sound is in a format not read here (Nellymoser, Speex, ...)
    Refused,       // the movie is damaged or hostile, or the read was cancelled
  };
  Status status = Status::NoSound;
  std::string why;  // for CannotReplay and Refused: what in the movie, in English
  // Mono, kPageSoundRate a second; sample 0 is heard as the first frame shows.
  std::vector<std::int16_t> samples;

  double seconds() const { return static_cast<double>(samples.size()) / kPageSoundRate; }
};

// Reads the movie in `file` from its start. `cancelled`, when given and set
// meanwhile, ends the read early as Refused.
PageSound ReadPageSound(QIODevice& file, const std::atomic<bool>* cancelled = nullptr);
PageSound ReadPageSound(const QString& path, const std::atomic<bool>* cancelled = nullptr);

}  // namespace orvanta
