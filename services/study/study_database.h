#pragma once
// The study records' SQLite file, through Qt SQL. One file that two running
// programs may share: write-ahead logging, each operation one short
// transaction, and a busy timeout for the other program's turn. A file that
// cannot be opened or written (damaged, locked for longer than the timeout,
// read-only, full, or made by a newer program) makes the records unavailable:
// that is reported once, and every later operation does nothing, so the
// lessons play on.
#include <QString>
#include <chrono>
#include <functional>

#include "services/study/study_sql.h"

namespace orvanta::study {

class StudyDatabase {
 public:
  struct Options {
    QString file;
    std::chrono::milliseconds busyTimeout{3000};
    // Called once, when the records become unavailable, with the cause.
    std::function<void(const QString& reason)> onUnavailable;
    // Only to read: the file is opened read-only (SQLite's own flag, which
    // holds for root as well) and never made; writes fail.
    bool readOnly = false;
  };

  // Opens (and makes, with its folder, unless only to read) the file and
  // brings its tables to this program's schema version. The version is read
  // first, outside any write, so that a current file is opened without
  // writing and while another program writes; only an older one takes the
  // write lock (through a connection of its own when only to read).
  explicit StudyDatabase(Options options);
  ~StudyDatabase();
  StudyDatabase(const StudyDatabase&) = delete;
  StudyDatabase& operator=(const StudyDatabase&) = delete;

  bool Available() const { return available_; }

  // Runs `work` in one transaction, which `work` ends early by returning
  // false. A write takes the write lock at its start, so that two programs'
  // writes never deadlock. False, with nothing changed, when `work` or the
  // database failed; a database failure makes the records unavailable.
  bool Write(const std::function<bool(StudySql&)>& work);
  bool Read(const std::function<bool(StudySql&)>& work);

  // $XDG_DATA_HOME/orvanta/study.sqlite (~/.local/share when the variable is
  // not set or not an absolute path).
  static QString DefaultFile();

 private:
  bool Open(bool readOnly);
  bool Migrate();
  // False, the records unavailable, for a file of a newer program.
  bool CheckVersion(int version);
  // The cause of a failed read, with what a reader of a write-ahead log
  // needs where that is what it lacks.
  QString Unreadable(const QString& error) const;
  bool Transaction(const QString& begin, const std::function<bool(StudySql&)>& work);
  void Fail(const QString& cause);

  Options options_;
  QString connection_;
  bool available_ = false;
};

}  // namespace orvanta::study
