#include "windows/main/continue_offer.h"

#include <QStringList>
#include <stdexcept>

namespace orvanta {
namespace {

const QString kFullText = QStringLiteral("quanwen");
const QString kLessonText = QStringLiteral("kewen");
const QString kWords = QStringLiteral("danci");

// A key of the settings file ends at "=", a line that starts with "[" or ";"
// is no key, and blanks around it are dropped: such folders are not kept.
bool UsableAsKey(const QString& folder) {
  return !folder.isEmpty() && folder == folder.trimmed() && !folder.contains('=') && !folder.contains('\n') &&
         !folder.contains('\r') && !folder.startsWith('[') && !folder.startsWith(';');
}

}  // namespace

QString PlaceText(const PagePlace& place) {
  switch (place.mode) {
    case LessonMode::FullText:
      return kFullText;
    case LessonMode::LessonText:
      return kLessonText + ' ' + QString::number(place.page);
    case LessonMode::Words:
      return kWords + ' ' + QString::number(place.page);
  }
  return {};
}

std::optional<PagePlace> PlaceFromText(const QString& text) {
  const QStringList words = text.split(' ', Qt::SkipEmptyParts);
  if (words.size() == 1 && words[0] == kFullText) return PagePlace{};
  if (words.size() != 2 || (words[0] != kLessonText && words[0] != kWords)) return std::nullopt;
  bool number = false;
  const int page = words[1].toInt(&number);
  if (!number || page < 1 || page > INT16_MAX) return std::nullopt;
  return PagePlace{words[0] == kLessonText ? LessonMode::LessonText : LessonMode::Words, static_cast<int16_t>(page)};
}

QString OfferText(const PagePlace& place) {
  const QString mode = place.mode == LessonMode::Words ? QStringLiteral("单词") : QStringLiteral("课文");
  return QStringLiteral("按 Enter 继续：%1 第 %2 页").arg(mode).arg(place.page);
}

ContinueOffer::ContinueOffer(ContinueOfferPorts ports) : ports_(std::move(ports)) {
  if (!ports_.ReadSetting || !ports_.KeepPlace)
    throw std::invalid_argument("ContinueOffer: ReadSetting and KeepPlace must be given");
}

void ContinueOffer::OfferFor(const QString& courseFolder, int16_t textPages, int16_t wordPages) {
  if (!UsableAsKey(courseFolder)) return;
  const std::optional<PagePlace> place =
      PlaceFromText(ports_.ReadSetting(QLatin1String(kLastPlaceSection), courseFolder, QString()));
  if (!place || place->page < 2) return;
  const int16_t pages = place->mode == LessonMode::LessonText ? textPages : wordPages;
  if (place->page > pages) return;  // the course has fewer pages now
  offered_ = place;
  ports_.view.ShowOffer(OfferText(*place));
}

std::optional<PagePlace> ContinueOffer::Take() {
  const std::optional<PagePlace> taken = offered_;
  Withdraw();
  return taken;
}

void ContinueOffer::Withdraw() {
  if (!offered_) return;
  offered_.reset();
  ports_.view.HideOffer();
}

void ContinueOffer::Remember(const QString& courseFolder, const PagePlace& place) {
  if (UsableAsKey(courseFolder)) ports_.KeepPlace(courseFolder, PlaceText(place));
}

}  // namespace orvanta
