// Any bytes as a settings file, through the text layer: encodings (GB18030,
// byte-order marks), the cuts at NUL and at 255 bytes, and writes. Reads and
// writes must neither crash nor hang, a read never delivers more than a
// value may hold, and a title just written reads back with the file's
// encoding kept.
#include <QStringEncoder>
#include <cstddef>
#include <cstdint>

#include "platform/profile/profile_text.h"

namespace {

using orvanta::profile::EncodingOf;
using orvanta::profile::kMaxValueBytes;
using orvanta::profile::LookupText;
using orvanta::profile::UpdateText;

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

bool Deliverable(const QString& value) {
  QStringEncoder gb18030("GB18030");
  return !value.contains(QChar(0)) && QByteArray(gb18030.encode(value)).size() <= kMaxValueBytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray file(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  for (const char* section : {"study", "setup", "", " Study "}) {
    for (const char* key : {"kecheng", "anzhuang", "k"})
      Check(Deliverable(LookupText(file, section, key, QStringLiteral("第一课 "))));
  }
  const QString title = QStringLiteral("第二课 인사 \U0001F600");
  const QByteArray updated = UpdateText(file, "study", {{"kecheng", title}, {"danci", "3"}});
  Check(EncodingOf(updated) == EncodingOf(file));
  Check(LookupText(updated, "study", "kecheng", {}) == title);
  Check(LookupText(updated, "STUDY", "danci", {}) == "3");
  return 0;
}
