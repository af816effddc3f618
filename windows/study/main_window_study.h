#pragma once
// Study in the main window: the study records over the database file, the
// grading strip over the movie, the review, the study log window and their
// keys, wired to the lesson player and the window.
#include <QDateTime>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

#include "services/lesson_tree/lesson_page.h"
#include "services/lesson_tree/lesson_settings.h"
#include "services/settings.h"
#include "services/study/study_database.h"
#include "services/study/study_store.h"
#include "windows/keys/key_dispatch.h"
#include "windows/study/grading_strip.h"
#include "windows/study/grading_strip_notice.h"
#include "windows/study/store_records.h"
#include "windows/study/study_session.h"

namespace orvanta {

class LessonPlayer;
class MainWindow;
class StudyLogWindow;

struct MainWindowStudyPorts {
  QString databaseFile;
  const Settings& settings;
  LessonPlayer& player;
  MainWindow& window;
};

class MainWindowStudy {
  // Records that cannot be used and weights that cannot be read are told
  // as warnings on the notice line over the movie, which needs no answer:
  // the lesson plays on.
 public:
  explicit MainWindowStudy(MainWindowStudyPorts ports);
  ~MainWindowStudy();
  MainWindowStudy(const MainWindowStudy&) = delete;
  MainWindowStudy& operator=(const MainWindowStudy&) = delete;

  // The player shows a place of the current course.
  void PageShown(const LessonPage& page);
  // "今天有 N 页需要复习 · 按 R 开始", or empty when nothing is due.
  QString DueOffer();
  // Key R: the review of the course's pages due today.
  void StartReview() { session_.StartReview(); }
  // Registers the study keys (grades, review, log) with `keys`, which must
  // not outlive this.
  void RegisterKeys(KeyDispatch& keys);
  // Listen and repeat kept a take of `length` on `page`.
  void LogTake(const LessonPage& page, const QDateTime& made, std::chrono::milliseconds length);
  // The intonation figure of that take, in semitones.
  void LogTakePitch(const LessonPage& page, const QDateTime& made, double semitones);
  // The program ends: the page on screen leaves the screen.
  void Finish();

 private:
  void Tell(const QString& text);

  MainWindowStudyPorts ports_;
  StudySettings settings_;
  // What the records told while the window's study was being built.
  QString pendingNotice_;
  bool built_ = false;
  study::StudyDatabase database_;
  study::FsrsScheduler scheduler_;
  study::StudyStore store_;
  StoreRecords records_;
  GradingStripNotice stripNotice_;
  GradingStrip strip_;
  StudySession session_;
  std::unique_ptr<StudyLogWindow> log_;
};

}  // namespace orvanta
