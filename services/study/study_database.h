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
  };

  // Opens (and makes, with its folder) the file and brings its tables to
  // this program's schema version.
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
  bool Open();
  bool Migrate();
  bool Transaction(const QString& begin, const std::function<bool(StudySql&)>& work);
  void Fail(const QString& cause);

  Options options_;
  QString connection_;
  bool available_ = false;
};

}  // namespace orvanta::study
