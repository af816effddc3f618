#include "platform/movie/movie_read_ahead.h"

#include <QFile>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>
#include <utility>

namespace orvanta {

namespace {

bool leadsTo(const QString& path, const QString& file) {
  return !file.isEmpty() && QFileInfo(path).canonicalFilePath() == file;
}

}  // namespace

MovieReadAhead::MovieReadAhead(const QString& playerDir, const QString& lessonsDir, qint64 maxBytes)
    : check_(lessonsDir), files_(playerDir, lessonsDir), maxBytes_(maxBytes) {
  connect(&reading_, &QFutureWatcher<Held>::finished, this, &MovieReadAhead::OnRead);
}

void MovieReadAhead::ReadAhead(const QStringList& nativePaths) {
  // One read at a time: turning pages fast leaves only the latest wish.
  if (busy_)
    waiting_ = nativePaths;
  else
    Start(nativePaths);
}

void MovieReadAhead::Start(const QStringList& nativePaths) {
  busy_ = true;
  reading_.setFuture(QtConcurrent::run(&MovieReadAhead::Read, check_, files_, nativePaths, held_, maxBytes_));
}

void MovieReadAhead::OnRead() {
  busy_ = false;
  held_ = reading_.result();
  if (waiting_) {
    const QStringList next = *std::exchange(waiting_, std::nullopt);
    Start(next);
    return;
  }
  emit done();
}

MovieReadAhead::Held MovieReadAhead::Read(const MovieCheck& check, const ServedFiles& files,
                                          const QStringList& nativePaths, const Held& before, qint64 maxBytes) {
  Held held;
  qint64 total = 0;
  for (const QString& path : nativePaths) {
    // A movie held before is looked at, not opened, while it leads to the same file.
    const auto heldBefore = before.choices.constFind(path);
    const bool same = heldBefore != before.choices.cend() && leadsTo(path, files.FileFor(heldBefore->schemePath));
    const MovieChoice choice = same ? *heldBefore : check.Check(path);
    if (choice.kind != MovieChoice::Kind::Playable) continue;
    // Only what the scheme itself would serve is read.
    const QString file = files.FileFor(choice.schemePath);
    if (file.isEmpty()) continue;
    if (!held.files.contains(file)) {
      const std::optional<HeldFile> read =
          ReadFile(file, choice.schemePath, before.files.value(file), maxBytes - total);
      if (!read) continue;
      total += read->size;
      held.files.insert(file, *read);
    }
    held.choices.insert(path, choice);
  }
  return held;
}

std::optional<MovieReadAhead::HeldFile> MovieReadAhead::ReadFile(const QString& file, const QString& schemePath,
                                                                 const HeldFile& before, qint64 room) {
  const QFileInfo info(file);
  HeldFile held{schemePath, info.size(), info.lastModified(), {}};
  if (held.size > room) return std::nullopt;
  if (!before.bytes.isNull() && before.size == held.size && before.modified == held.modified) return before;
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) return std::nullopt;
  // A file that grew since its size was taken is left to be read from disk
  // when it plays: one byte past its size tells.
  held.bytes = in.read(held.size + 1);
  if (in.error() != QFileDevice::NoError || held.bytes.size() > held.size) return std::nullopt;
  // Changed while it was read: the next call sees another size or time and reads it again.
  held.size = held.bytes.size();
  return held;
}

std::optional<MovieChoice> MovieReadAhead::Choice(const QString& nativePath) const {
  const auto found = held_.choices.constFind(nativePath);
  if (found == held_.choices.cend()) return std::nullopt;
  return *found;
}

QByteArray MovieReadAhead::Bytes(const QString& schemePath, const QString& file) const {
  if (held_.files.isEmpty()) return {};
  if (!file.isEmpty()) return held_.files.value(file).bytes;
  // A file removed since it was read: its bytes, read from inside the
  // served folders, stay what that scheme path names.
  for (const HeldFile& held : held_.files)
    if (held.schemePath == schemePath) return held.bytes;
  return {};
}

qint64 MovieReadAhead::BytesHeld() const {
  qint64 total = 0;
  for (const HeldFile& held : held_.files) total += held.size;
  return total;
}

}  // namespace orvanta
