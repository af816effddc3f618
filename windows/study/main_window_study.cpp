/*
 * Builds the study parts and connects them to the player, the window and the keys. The members are
 * built in the order the header declares them, because later ones take earlier ones: the store
 * needs the database, the records the store, and the session the records and strip. Page changes
 * and grades then go through the session, while takes go straight to the store.
 */
#include "windows/study/main_window_study.h"

#include <QTimer>
#include <chrono>

#include "windows/main/lesson_player.h"
#include "windows/main/main_window.h"
#include "windows/study/study_log_window.h"

namespace orvanta {

MainWindowStudy::MainWindowStudy(MainWindowStudyPorts ports)
    : ports_(std::move(ports)),
      settings_(ReadStudySettings(ports_.settings)),
      database_({.file = ports_.databaseFile,
                 .onUnavailable =
                     [this](const QString& reason) {
                       qWarning("study records unavailable: %s", qPrintable(reason));
                       // This can run while `database_` is being built, before `stripNotice_`
                       // exists, so the text goes through Tell, which can hold it back. `built_`
                       // and `pendingNotice_` are declared ahead of `database_` for that reason.
                       Tell(QStringLiteral("学习记录无法使用，课程照常播放"));
                     }}),
      scheduler_(settings_.parameters),
      store_(database_, scheduler_),
      records_(store_),
      stripNotice_(ports_.window.Notices()),
      strip_({.view = stripNotice_, .records = records_, .Now = study::StudyNow}, scheduler_),
      session_({.records = records_,
                .strip = strip_,
                .view = stripNotice_,
                .Now = study::StudyNow,
                .CourseFolder = [&player = ports_.player] { return player.State().CourseFolder; },
                .OpenPlace = [&player = ports_.player](const LessonPage& page) { player.OpenPlace(page); },
                .studyDay = settings_.day}),
      log_(std::make_unique<StudyLogWindow>(
          &ports_.window, [this] { return study::ReadStudyStatistics(database_, study::StudyNow(), settings_.day); })) {
  // All members exist from here on, so Tell may use `stripNotice_`.
  built_ = true;
  if (settings_.problem) {
    qWarning("%s", qPrintable(*settings_.problem));
    Tell(QStringLiteral("复习参数无效，已改用默认参数"));
  }
  // Both notes go out under one source, so they do not stand side by side: the one posted later
  // replaces the other.
  if (!pendingNotice_.isEmpty()) Tell(pendingNotice_);
}

// Defined here, where StudyLogWindow is a complete type, as the unique_ptr needs to delete it.
MainWindowStudy::~MainWindowStudy() = default;

void MainWindowStudy::RegisterKeys(KeyDispatch& keys) {
  // Taken whatever the page: off a page that can be graded a grade does
  // nothing.
  keys.Handle(KeyCommand::Grade, [this](const KeyBinding& binding) {
    // A Grade binding must carry a study::Grade as its argument; std::get throws on any other.
    session_.Grade(std::get<study::Grade>(binding.argument));
    return true;
  });
  keys.Handle(KeyCommand::Review, [this](const KeyBinding&) {
    session_.StartReview();
    return true;
  });
  keys.Handle(KeyCommand::StudyLog, [this](const KeyBinding&) {
    log_->Toggle();
    return true;
  });
}

void MainWindowStudy::Tell(const QString& text) {
  if (!built_) {
    // One text is held, so a later one told during construction overwrites it.
    pendingNotice_ = text;
    return;
  }
  // Once the window is laid out, whatever the event that found the fault.
  QTimer::singleShot(0, &ports_.window, [this, text] { stripNotice_.Warn(text); });
}

void MainWindowStudy::PageShown(const LessonPage& page) {
  session_.PageShown(page);
}

QString MainWindowStudy::DueOffer() {
  const int due = session_.DuePages();
  return due > 0 ? DueOfferText(due) : QString();
}

void MainWindowStudy::Finish() {
  session_.Finish();
}

void MainWindowStudy::LogTake(const LessonPage& page, const QDateTime& made, std::chrono::milliseconds length) {
  store_.LogTake(page, study::StudyTime(std::chrono::milliseconds(made.toMSecsSinceEpoch())), length);
}

// Converts `made` just as LogTake does, so the same `made` gives the same millisecond for a take
// and its figure.
void MainWindowStudy::LogTakePitch(const LessonPage& page, const QDateTime& made, double semitones) {
  store_.SetTakePitchFigure(page, study::StudyTime(std::chrono::milliseconds(made.toMSecsSinceEpoch())), semitones);
}

}  // namespace orvanta
