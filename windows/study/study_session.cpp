/*
 * Logs how long each page is on screen and leads the learner through a queue of due pages.
 * PageShown closes the previous view, opens the next and hands the page to the grading strip.
 * During a review, a grade that the strip accepts opens the next queued page through OpenPlace.
 */
#include "windows/study/study_session.h"

#include <stdexcept>
#include <utility>

namespace orvanta {

QString DueOfferText(int duePages) {
  return QStringLiteral("今天有 %1 页需要复习 · 按 R 开始").arg(duePages);
}

StudySession::StudySession(StudySessionPorts ports) : ports_(std::move(ports)) {
  if (!ports_.Now || !ports_.CourseFolder || !ports_.OpenPlace)
    throw std::invalid_argument("StudySession: Now, CourseFolder and OpenPlace must be given");
}

void StudySession::PageShown(const LessonPage& page) {
  Finish();
  viewStart_ = ports_.Now();
  view_ = ports_.records.StartView(page, viewStart_);
  shown_ = page;
  // A page of the learner's own choosing ends the review.
  if (reviewing_ && *reviewing_ != page) {
    reviewing_.reset();
    queue_.clear();
  }
  // Full-text pages are logged like others but cannot be graded, so the strip gets no page.
  const bool graded = page.mode != LessonMode::FullText;
  ports_.strip.PageShown(graded ? std::optional(page) : std::nullopt);
}

void StudySession::Finish() {
  if (!view_) return;
  const auto onScreen = std::chrono::floor<std::chrono::seconds>(ports_.Now() - viewStart_);
  // Part seconds are dropped, 59.9 becoming 59, and a clock set back counts as 0 rather than a
  // negative time.
  ports_.records.FinishView(*view_, std::max(onScreen, std::chrono::seconds(0)));
  // Clearing the view makes a second Finish harmless.
  view_.reset();
}

void StudySession::Grade(study::Grade grade) {
  // The strip is asked first, so grading works outside a review too; only moving on depends on the
  // review's page being the one shown.
  if (!ports_.strip.Grade(grade) || !reviewing_ || shown_ != reviewing_) return;
  OpenNextDue();
}

void StudySession::StartReview() {
  queue_ = DuePlaces();
  if (queue_.empty()) {
    ports_.view.ShowStrip(QStringLiteral("今天没有需要复习的页"));
    return;
  }
  OpenNextDue();
}

int StudySession::DuePages() {
  return static_cast<int>(DuePlaces().size());
}

std::deque<LessonPage> StudySession::DuePlaces() {
  std::deque<LessonPage> due;
  const QString folder = ports_.CourseFolder();
  for (const LessonPage& page : ports_.records.DueBy(ports_.studyDay.EndOf(ports_.Now())))
    if (page.courseFolder == folder) due.push_back(page);
  return due;
}

void StudySession::OpenNextDue() {
  if (queue_.empty()) {
    reviewing_.reset();
    ports_.view.ShowStrip(QStringLiteral("今天的复习已完成"));
    return;
  }
  // Set before OpenPlace, because PageShown compares the page with it and would otherwise end the
  // review.
  reviewing_ = queue_.front();
  queue_.pop_front();
  ports_.OpenPlace(*reviewing_);
}

}  // namespace orvanta
