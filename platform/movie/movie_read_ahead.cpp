#include "platform/movie/movie_read_ahead.h"

#include <QFile>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>
#include <utility>

namespace orvanta {

namespace {

bool LeadsTo(const QString& path, const QString& file) {
  return !file.isEmpty() && QFileInfo(path).canonicalFilePath() == file;
}

}  // namespace

MovieReadAhead::MovieReadAhead(const QString& playerFolder, const QString& lessonsFolder, qint64 maxBytes,
                               std::chrono::milliseconds settle)
    : check_(lessonsFolder), files_(playerFolder, lessonsFolder), maxBytes_(maxBytes), settle_(settle) {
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
  reading_.setFuture(QtConcurrent::run(&MovieReadAhead::Read, check_, files_, nativePaths, held_, maxBytes_, settle_));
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
                                          const QStringList& nativePaths, const Held& before, qint64 maxBytes,
                                          std::chrono::milliseconds settle) {
  const auto start = std::chrono::system_clock::now();
  Held held;
  qint64 total = 0;
  for (const QString& path : nativePaths) {
    // A movie held before is looked at, not opened, while it leads to the same, unchanged file.
    const auto heldBefore = before.choices.constFind(path);
    const bool same = heldBefore != before.choices.cend() && [&] {
      const QString file = files.FileFor(heldBefore->schemePath);
      return LeadsTo(path, file) && Unchanged(before.files.value(file), file);
    }();
    // The tags of a movie read now are walked in its bytes, not in the file again.
    MovieChoice choice = same ? *heldBefore : check.Check(path, false);
    if (choice.kind != MovieChoice::Kind::Playable) continue;
    // Only what the scheme itself would serve is read.
    const QString file = files.FileFor(choice.schemePath);
    if (file.isEmpty()) continue;
    if (!held.files.contains(file)) {
      const std::optional<HeldFile> read = ReadFile(file, before.files.value(file), maxBytes - total, start, settle);
      if (!read) continue;
      total += read->bytes.size();
      held.files.insert(file, *read);
    }
    if (!same) NoteTags(held.files.value(file).bytes, choice);
    held.choices.insert(path, choice);
  }
  return held;
}

std::optional<MovieReadAhead::HeldFile> MovieReadAhead::ReadFile(const QString& file, const HeldFile& before,
                                                                 qint64 room,
                                                                 std::chrono::system_clock::time_point start,
                                                                 std::chrono::milliseconds settle) {
  // A file held before is looked at, not opened, while it is unchanged.
  if (Unchanged(before, file)) return before.bytes.size() <= room ? std::optional(before) : std::nullopt;
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) return std::nullopt;
  const std::optional<FileStamp> stamp = StampOfOpen(in.handle());
  if (!stamp || stamp->size > room) return std::nullopt;
  // One byte past the size tells a file that grew meanwhile.
  const QByteArray bytes = in.read(stamp->size + 1);
  if (in.error() != QFileDevice::NoError || bytes.size() != stamp->size) return std::nullopt;
  // The bytes are the file as stamped only when nothing changed it while it
  // was read; and only a file that had settled before the read is sure to
  // show any later change in its stamp.
  const std::optional<FileStamp> after = StampOfOpen(in.handle());
  if (!after || *after != *stamp || !SettledBefore(*after, start, settle)) return std::nullopt;
  return HeldFile{*after, bytes};
}

bool MovieReadAhead::Unchanged(const HeldFile& held, const QString& file) {
  if (held.bytes.isNull() || file.isEmpty()) return false;
  const std::optional<FileStamp> now = StampOf(file);
  return now && *now == held.stamp;
}

std::optional<MovieChoice> MovieReadAhead::Choice(const QString& nativePath) const {
  const auto found = held_.choices.constFind(nativePath);
  if (found == held_.choices.cend()) return std::nullopt;
  const QString file = files_.FileFor(found->schemePath);
  if (!LeadsTo(nativePath, file) || !Unchanged(held_.files.value(file), file)) return std::nullopt;
  return *found;
}

QByteArray MovieReadAhead::Bytes(const QString& file) const {
  const HeldFile held = held_.files.value(file);
  return Unchanged(held, file) ? held.bytes : QByteArray();
}

QByteArray MovieReadAhead::MovieBytes(const QString& nativePath) const {
  const std::optional<MovieChoice> choice = Choice(nativePath);
  return choice ? Bytes(files_.FileFor(choice->schemePath)) : QByteArray();
}

qint64 MovieReadAhead::BytesHeld() const {
  qint64 total = 0;
  for (const HeldFile& held : held_.files) total += held.bytes.size();
  return total;
}

}  // namespace orvanta
