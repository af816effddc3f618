/*
 * Holds at most one remembered place and one note, and shows them as the lines of a single text.
 * OfferFor and AddNote each set their part and show the whole anew, so they may come in either
 * order, while Take and Withdraw clear both parts together. Remember passes pages on to be kept
 * and leaves the offer alone.
 */
#include "windows/main/continue_offer.h"

#include <QStringList>
#include <stdexcept>

#include "services/lesson_tree/lesson_settings.h"

namespace orvanta {

QString OfferText(const LessonPage& page) {
  const QString mode = page.mode == LessonMode::Words ? QStringLiteral("单词") : QStringLiteral("课文");
  return QStringLiteral("按 Enter 继续：%1 第 %2 页").arg(mode).arg(page.page);
}

ContinueOffer::ContinueOffer(ContinueOfferPorts ports) : ports_(std::move(ports)) {
  if (!ports_.KeepPlace) throw std::invalid_argument("ContinueOffer: KeepPlace must be given");
}

void ContinueOffer::OfferFor(const QString& courseFolder, int16_t textPages, int16_t wordPages) {
  const std::optional<LessonPage> place = ReadPlace(ports_.settings, courseFolder);
  if (!place || place->page < 2) return;
  const int16_t pages = place->mode == LessonMode::LessonText ? textPages : wordPages;
  // With 5 pages, a remembered page 5 is offered and page 6 is not.
  if (place->page > pages) return;  // the course has fewer pages now
  offered_ = place;
  Show();
}

void ContinueOffer::AddNote(const QString& note) {
  note_ = note;
  Show();
}

void ContinueOffer::Show() {
  QStringList lines;
  if (offered_) lines << OfferText(*offered_);
  if (!note_.isEmpty()) lines << note_;
  if (!lines.isEmpty()) ports_.view.ShowOffer(lines.join('\n'));
}

std::optional<LessonPage> ContinueOffer::Take() {
  // Copied first, because Withdraw empties offered_.
  const std::optional<LessonPage> taken = offered_;
  Withdraw();
  return taken;
}

void ContinueOffer::Withdraw() {
  if (!offered_ && note_.isEmpty()) return;
  offered_.reset();
  note_.clear();
  ports_.view.HideOffer();
}

void ContinueOffer::Remember(const LessonPage& page) {
  if (CanKeepPlaceOf(page.courseFolder)) ports_.KeepPlace(page);
}

}  // namespace orvanta
