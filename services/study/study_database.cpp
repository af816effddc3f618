/*
 * Keeps one named Qt SQL connection to the study file and runs the callers' work on it in
 * transactions. The constructor opens the file, reads its schema version and runs the missing
 * schema steps; after that, work goes through Write or Read, which hand it a StudySql. A database
 * failure ends in Fail, which switches the object off for the rest of its life, and Transaction
 * looks at that switch before it starts. Qt ties a connection to the thread that made it, so an
 * object must be used on the thread it was constructed on.
 */
#include "services/study/study_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <atomic>

#include "services/lesson_tree/user_data_folder.h"
#include "services/study/study_schema.h"

namespace orvanta::study {

StudyDatabase::StudyDatabase(Options options) : options_(std::move(options)) {
  // Each object needs a connection name of its own, since Qt replaces an existing connection when
  // the same name is added again.
  static std::atomic<int> connections{0};
  connection_ = QStringLiteral("orvanta-study-%1").arg(++connections);
  // Set before opening, because Fail reports only while the records still count as available.
  available_ = true;
  if (!Open(options_.readOnly)) return;
  QVariant version;
  {
    // The block ends this use of the connection before Open may close it and set it up anew.
    StudySql sql(QSqlDatabase::database(connection_, false));
    version = sql.Value(QStringLiteral("PRAGMA user_version"));
    if (!version.isValid()) {
      Fail(Unreadable(sql.FirstError()));
      return;
    }
  }
  // With three schema steps, a file at version 3 is done here, one at 4 has just been refused, and
  // one at 1 goes on to Migrate.
  if (!CheckVersion(version.toInt()) || version.toInt() == static_cast<int>(StudySchemaSteps().size())) return;
  // An older file: a reader brings it up to date as a writer would, then
  // reads on as a reader.
  if (!options_.readOnly) {
    Migrate();
  } else if (Open(false) && Migrate()) {
    Open(true);
  }
}

StudyDatabase::~StudyDatabase() {
  if (QSqlDatabase::contains(connection_)) {
    // The temporary handle is gone at the end of this statement; Qt wants no handle left when the
    // connection is removed.
    QSqlDatabase::database(connection_, false).close();
    QSqlDatabase::removeDatabase(connection_);
  }
}

QString StudyDatabase::DefaultFile() {
  return UserDataFolder() + QStringLiteral("/orvanta/study.sqlite");
}

bool StudyDatabase::Open(bool readOnly) {
  if (!readOnly) QDir().mkpath(QFileInfo(options_.file).absolutePath());
  QSqlDatabase database = QSqlDatabase::contains(connection_)
                              ? QSqlDatabase::database(connection_, false)
                              : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
  // File name and options take effect only on opening, so a connection that is open from an
  // earlier call must be closed first.
  database.close();
  database.setDatabaseName(options_.file);
  database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1%2")
                                 .arg(options_.busyTimeout.count())
                                 .arg(readOnly ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString()));
  if (!database.open()) {
    Fail(Unreadable(database.lastError().text()));
    return false;
  }
  // A reader takes the file as it is: its journal mode is the writers'.
  if (readOnly) return true;
  // Write-ahead logging lets the other program read while one writes; with
  // it, "synchronous = NORMAL" keeps every committed transaction through a
  // killed process (a power cut may lose the last few, never the file).
  StudySql sql(database);
  // SQLite answers with the mode now in force, which may be another one without any error, so the
  // answer is compared below.
  const QString mode = sql.Value(QStringLiteral("PRAGMA journal_mode = WAL")).toString();
  if (sql.Run(QStringLiteral("PRAGMA synchronous = NORMAL")) && mode == QStringLiteral("wal")) return true;
  Fail(sql.FirstError().isEmpty() ? QStringLiteral("the file cannot be put into write-ahead logging")
                                  : sql.FirstError());
  return false;
}

bool StudyDatabase::CheckVersion(int version) {
  const int current = static_cast<int>(StudySchemaSteps().size());
  if (version <= current) return true;
  Fail(QStringLiteral("the file is of schema version %1, newer than this program's %2").arg(version).arg(current));
  return false;
}

QString StudyDatabase::Unreadable(const QString& error) const {
  // Bytes 18 and 19 of the header are 2 for a file in write-ahead logging.
  QFile file(options_.file);
  const bool inWal = file.open(QIODevice::ReadOnly) && file.read(20).mid(18) == QByteArray("\x02\x02", 2);
  // The longer message is only for a reader of a write-ahead file whose folder cannot be written
  // and has no -shm file; otherwise the error stays as it is.
  if (!options_.readOnly || !inWal || QFileInfo(QFileInfo(file).absolutePath()).isWritable() ||
      QFileInfo::exists(options_.file + QStringLiteral("-shm")))
    return error;
  return error + QStringLiteral(
                     " (the file is in write-ahead logging, and a reader needs its -wal and -shm files beside it: "
                     "the folder is read-only and holds none; copy the file to a folder that can be written)");
}

bool StudyDatabase::Migrate() {
  const auto& steps = StudySchemaSteps();
  const int current = static_cast<int>(steps.size());
  // Another program may have brought the file up to date meanwhile.
  return Write([&](StudySql& sql) {
    const QVariant version = sql.Value(QStringLiteral("PRAGMA user_version"));
    if (!version.isValid() || !CheckVersion(version.toInt())) return false;
    // From version 1, steps 1 and 2 run and the version becomes 3, all in one transaction, so a
    // failure leaves tables and version as they were.
    for (int step = version.toInt(); step < current; ++step)
      for (const QString& statement : steps[static_cast<std::size_t>(step)])
        if (!sql.Run(statement)) return false;
    return sql.Run(QStringLiteral("PRAGMA user_version = %1").arg(current)).has_value();
  });
}

bool StudyDatabase::Write(const std::function<bool(StudySql&)>& work) {
  return Transaction(QStringLiteral("BEGIN IMMEDIATE"), work);
}

bool StudyDatabase::Read(const std::function<bool(StudySql&)>& work) {
  return Transaction(QStringLiteral("BEGIN"), work);
}

bool StudyDatabase::Transaction(const QString& begin, const std::function<bool(StudySql&)>& work) {
  if (!available_) return false;
  QString error;
  {
    StudySql sql(QSqlDatabase::database(connection_, false));
    if (sql.Run(begin)) {
      // A statement that failed undoes the transaction even when `work` ignored it and returned
      // true.
      if (work(sql) && sql.FirstError().isEmpty() && sql.Run(QStringLiteral("COMMIT"))) return true;
      sql.Run(QStringLiteral("ROLLBACK"));
    }
    error = sql.FirstError();
  }
  // When `work` gives up without a database error, the change is rolled back but the records stay
  // available.
  if (!error.isEmpty()) Fail(error);
  return false;
}

void StudyDatabase::Fail(const QString& cause) {
  if (!available_) return;
  // Switched off before the callback, so that a call back into this object does nothing.
  available_ = false;
  if (options_.onUnavailable) options_.onUnavailable(QStringLiteral("%1: %2").arg(options_.file, cause));
}

}  // namespace orvanta::study
