// Any bytes as a lesson movie: reading its sound and phrases must neither
// crash nor hang, and what is read stays within the page's bounds.
#include <QBuffer>
#include <cstddef>
#include <cstdint>

#include "platform/media/page_sound.h"
#include "platform/media/phrases.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QBuffer movie;
  movie.setData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  movie.open(QIODevice::ReadOnly);
  const orvanta::PageSound sound = orvanta::ReadPageSound(movie);
  if (sound.seconds() > orvanta::kMaxPageSoundSeconds) __builtin_trap();
  if (sound.status != orvanta::PageSound::Status::Read && !sound.samples.empty()) __builtin_trap();
  for (const orvanta::Phrase& phrase : orvanta::FindPhrases(sound.samples, orvanta::kPageSoundRate))
    if (phrase.start < 0 || phrase.end <= phrase.start || phrase.end > sound.seconds()) __builtin_trap();
  return 0;
}
