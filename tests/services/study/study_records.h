#pragma once
// A study records file of the test's own, and the times the tests use.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "services/study/study_database.h"
#include "services/study/study_store.h"

namespace orvanta::study {

// The records in a folder of the test's own; every report of unavailable
// records is kept in `reasons`.
class StudyRecords {
 public:
  StudyRecords();
  QString file() const { return dir_.filePath("study/study.sqlite"); }
  QString folder() const { return dir_.filePath("study"); }
  // Opens the file (again); the store works on the scheduler's defaults.
  void Open(std::chrono::milliseconds busyTimeout = std::chrono::milliseconds(3000));
  void Close();

  StudyDatabase& database() { return *database_; }
  StudyStore& store() { return *store_; }
  QStringList reasons;

 private:
  QTemporaryDir dir_;
  FsrsScheduler scheduler_;
  std::unique_ptr<StudyDatabase> database_;
  std::unique_ptr<StudyStore> store_;
};

// A time on the local clock, "2026-03-01T03:30".
StudyTime LocalTime(const char* iso);
StudyTime UtcTime(const char* iso);

// Whether two cards hold the same memory, field by field, and which field
// differs when not.
testing::AssertionResult SameCard(const CardMemory& actual, const CardMemory& expected);
testing::AssertionResult SameCard(const std::optional<CardMemory>& actual, const CardMemory& expected);

// Sets the process's time zone (for this test run) from the zone's name.
void UseTimeZone(const char* zone);

}  // namespace orvanta::study
