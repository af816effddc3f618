#include "windows/study/study_session.h"

#include <stdexcept>
#include <utility>

namespace orvanta {
namespace {

std::optional<study::StudyPage> StudyPageOf(const QString& folder, const PagePlace& place) {
  switch (place.mode) {
    case LessonMode::LessonText:
      return study::StudyPage{folder, study::kLessonTextKind, place.page};
    case LessonMode::Words:
      return study::StudyPage{folder, study::kWordsKind, place.page};
    case LessonMode::FullText:
      return study::StudyPage{folder, study::kFullTextKind, 0};
  }
  return std::nullopt;
}

// None for a page the player cannot show, rather than another page.
std::optional<PagePlace> PlaceOf(const study::StudyPage& page) {
  if (page.page < 1 || page.page > kMaxPage) return std::nullopt;
  const auto number = static_cast<int16_t>(page.page);
  if (page.kind == study::kLessonTextKind) return PagePlace{LessonMode::LessonText, number};
  if (page.kind == study::kWordsKind) return PagePlace{LessonMode::Words, number};
  return std::nullopt;
}

}  // namespace

QString DueOfferText(int duePages) {
  return QStringLiteral("今天有 %1 页需要复习 · 按 R 开始").arg(duePages);
}

StudySession::StudySession(StudySessionPorts ports) : ports_(std::move(ports)) {
  if (!ports_.Now || !ports_.CourseFolder || !ports_.OpenPlace)
    throw std::invalid_argument("StudySession: Now, CourseFolder and OpenPlace must be given");
}

void StudySession::PageShown(const QString& folder, const PagePlace& place) {
  Finish();
  const std::optional<study::StudyPage> page = StudyPageOf(folder, place);
  viewStart_ = ports_.Now();
  if (page) view_ = ports_.records.StartView(*page, viewStart_);
  shown_ = place;
  // A page of the learner's own choosing ends the review.
  if (reviewing_ && *reviewing_ != place) {
    reviewing_.reset();
    queue_.clear();
  }
  const bool graded = page && page->kind != study::kFullTextKind;
  ports_.strip.PageShown(graded ? std::optional<QString>(page->CardId()) : std::nullopt);
}

void StudySession::Finish() {
  if (!view_) return;
  const auto onScreen = std::chrono::floor<std::chrono::seconds>(ports_.Now() - viewStart_);
  ports_.records.FinishView(*view_, std::max(onScreen, std::chrono::seconds(0)));
  view_.reset();
}

void StudySession::Grade(study::Grade grade) {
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

std::deque<PagePlace> StudySession::DuePlaces() {
  std::deque<PagePlace> due;
  const QString folder = ports_.CourseFolder();
  for (const QString& cardId : ports_.records.DueBy(ports_.studyDay.EndOf(ports_.Now()))) {
    const std::optional<study::StudyPage> page = study::StudyPage::FromCardId(cardId);
    if (!page || page->folder != folder) continue;
    if (const std::optional<PagePlace> place = PlaceOf(*page)) due.push_back(*place);
  }
  return due;
}

void StudySession::OpenNextDue() {
  if (queue_.empty()) {
    reviewing_.reset();
    ports_.view.ShowStrip(QStringLiteral("今天的复习已完成"));
    return;
  }
  reviewing_ = queue_.front();
  queue_.pop_front();
  ports_.OpenPlace(*reviewing_);
}

}  // namespace orvanta
