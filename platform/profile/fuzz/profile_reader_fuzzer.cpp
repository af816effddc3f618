// Any bytes as a settings file: lookups and edits must neither crash nor
// hang, and a value just written must read back.
#include <cstddef>
#include <cstdint>

#include "platform/profile/profile_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray file(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  for (const char* section : {"study", "setup", "s"}) {
    for (const char* key : {"kecheng", "anzhuang", "k"}) orvanta::profile::LookupValue(file, section, key);
  }
  const QByteArray updated = orvanta::profile::UpdateValues(file, "study", {{"kecheng", "value"}});
  if (orvanta::profile::LookupValue(updated, "study", "kecheng") != QByteArray("value")) __builtin_trap();
  return 0;
}
