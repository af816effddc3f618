#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QFutureWatcher>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <optional>

#include "platform/movie/movie_check.h"
#include "platform/movie/served_files.h"

namespace orvanta {

// The movies the learner is likely to play next, read into memory ahead of
// their turn, so that a page turn reads no file. The files are read off the
// GUI thread, one set at a time; every call belongs to the GUI thread.
//
// Only playable movies of the movie tree are read, each resolved as the
// movie scheme resolves it. Bytes that change on disk after they were read
// are still served as read until the next ReadAhead() call, which reads a
// file again when its size or modification time changed; a file removed
// since it was read is served from memory too.
class MovieReadAhead : public QObject {
  Q_OBJECT
 public:
  static constexpr qint64 kMaxBytes = 32 * 1024 * 1024;

  // `playerDir` and `lessonsDir` as for ServedFiles; native paths count
  // from `lessonsDir`. At most `maxBytes` are held: a file larger than
  // that is never kept.
  MovieReadAhead(const QString& playerDir, const QString& lessonsDir, qint64 maxBytes = kMaxBytes);

  // Keeps the movies at `nativePaths`, most wanted first: those that no
  // longer fit into the bound are left out, and every movie held before
  // that is not among them is dropped. A path that is not a playable movie
  // of the movie tree is passed over.
  void ReadAhead(const QStringList& nativePaths);

  // What the movie view makes of a movie held under exactly this native
  // path, found without touching its file; nothing for a movie not held.
  std::optional<MovieChoice> Choice(const QString& nativePath) const;

  // The bytes held for the file a scheme path names, `file` being that path
  // as ServedFiles resolves it (empty for a file gone since); null when none
  // are held.
  QByteArray Bytes(const QString& schemePath, const QString& file) const;

  qint64 BytesHeld() const;

 signals:
  // The movies of the latest ReadAhead() call are in memory.
  void done();

 private:
  struct HeldFile {
    QString schemePath;  // from the canonical file: "/movie/1/kewen/1.swf"
    qint64 size = 0;
    QDateTime modified;
    QByteArray bytes;
  };
  struct Held {
    QHash<QString, HeldFile> files;       // by canonical file
    QHash<QString, MovieChoice> choices;  // by native path as asked for
  };

  // Runs off the GUI thread: reads the files of `nativePaths` anew, or takes
  // them from `before` when they have not changed since.
  static Held Read(const MovieCheck& check, const ServedFiles& files, const QStringList& nativePaths,
                   const Held& before, qint64 maxBytes);
  // The file as it is now, or `before` when its size and time are unchanged;
  // nothing when it cannot be read or holds more than `room` bytes.
  static std::optional<HeldFile> ReadFile(const QString& file, const QString& schemePath, const HeldFile& before,
                                          qint64 room);
  void Start(const QStringList& nativePaths);
  void OnRead();

  MovieCheck check_;
  ServedFiles files_;
  qint64 maxBytes_;
  Held held_;
  QFutureWatcher<Held> reading_;
  bool busy_ = false;
  std::optional<QStringList> waiting_;  // asked for while a read was running
};

}  // namespace orvanta
