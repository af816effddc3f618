#pragma once
#include <QByteArray>
#include <QFutureWatcher>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <chrono>
#include <optional>

#include "platform/movie/file_stamp.h"
#include "platform/movie/movie_check.h"
#include "platform/movie/served_files.h"

namespace orvanta {

// The movies the learner is likely to play next, read into memory ahead of
// their turn, so that a page turn reads no file. The files are read off the
// GUI thread, one set at a time; every call belongs to the GUI thread.
//
// Only playable movies of the movie tree are read, each resolved as the
// movie scheme resolves it. What is held counts only while its file is as it
// was read: every use compares the file's stamp (identity, size, write and
// change times) with the one taken at the read, and a file changed, replaced
// or removed since is left to the disk until the next ReadAhead() call reads
// it again. A file changed less than `settle` before its read is not held at
// all, since a second change within the same clock tick could leave its
// stamp as it was.
class MovieReadAhead : public QObject {
  Q_OBJECT
 public:
  static constexpr qint64 kMaxBytes = 32 * 1024 * 1024;
  // Longer than the coarsest time granularity of a file system the lessons
  // may lie on (2 s on FAT).
  static constexpr std::chrono::milliseconds kSettle{3000};

  // `playerFolder` and `lessonsFolder` as for ServedFiles; native paths count
  // from `lessonsFolder`. At most `maxBytes` are held: a file larger than
  // that is never kept.
  MovieReadAhead(const QString& playerFolder, const QString& lessonsFolder, qint64 maxBytes = kMaxBytes,
                 std::chrono::milliseconds settle = kSettle);

  // Keeps the movies at `nativePaths`, most wanted first: those that no
  // longer fit into the bound are left out, and every movie held before
  // that is not among them is dropped. A path that is not a playable movie
  // of the movie tree is passed over.
  void ReadAhead(const QStringList& nativePaths);

  // What the movie view makes of a movie held under exactly this native
  // path, found with a look at its file's stamp, without reading it;
  // nothing for a movie not held or whose file changed since.
  std::optional<MovieChoice> Choice(const QString& nativePath) const;

  // The bytes held for `file`, a canonical path as ServedFiles gives it;
  // null when none are held or the file changed since.
  QByteArray Bytes(const QString& file) const;
  // The same for the movie held under exactly this native path.
  QByteArray MovieBytes(const QString& nativePath) const;

  qint64 BytesHeld() const;

 signals:
  // The movies of the latest ReadAhead() call are in memory.
  void done();

 private:
  struct HeldFile {
    FileStamp stamp;  // after the read
    QByteArray bytes;
  };
  struct Held {
    QHash<QString, HeldFile> files;       // by canonical file
    QHash<QString, MovieChoice> choices;  // by native path as asked for
  };

  // Runs off the GUI thread: reads the files of `nativePaths` anew, or takes
  // them from `before` when they have not changed since.
  static Held Read(const MovieCheck& check, const ServedFiles& files, const QStringList& nativePaths,
                   const Held& before, qint64 maxBytes, std::chrono::milliseconds settle);
  // The file as it is now, or `before` when its stamp is unchanged; nothing
  // when it cannot be read, holds more than `room` bytes, changed while it
  // was read or changed less than `settle` before `start`.
  static std::optional<HeldFile> ReadFile(const QString& file, const HeldFile& before, qint64 room,
                                          std::chrono::system_clock::time_point start,
                                          std::chrono::milliseconds settle);
  // Whether `held` holds the bytes of `file` as it is now.
  static bool Unchanged(const HeldFile& held, const QString& file);
  void Start(const QStringList& nativePaths);
  void OnRead();

  MovieCheck check_;
  ServedFiles files_;
  qint64 maxBytes_;
  std::chrono::milliseconds settle_;
  Held held_;
  QFutureWatcher<Held> reading_;
  bool busy_ = false;
  std::optional<QStringList> waiting_;  // asked for while a read was running
};

}  // namespace orvanta
