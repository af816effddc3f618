#pragma once
// Continue where you stopped: the place last shown of each course folder is
// kept in a section of its own of the settings file (through the place
// journal while the program runs), and at the next start the learner is
// offered that place over the intro movie.
#include <QString>
#include <functional>
#include <optional>

#include "services/lesson_tree/lesson_page.h"
#include "services/settings.h"

namespace orvanta {

// The window that shows the offer, unobtrusively over the movie.
class OfferView {
 public:
  virtual ~OfferView() = default;
  virtual void ShowOffer(const QString& text) = 0;
  virtual void HideOffer() = 0;
};

struct ContinueOfferPorts {
  OfferView& view;
  const Settings& settings;
  // Keeps `page` as the place last shown of its course.
  std::function<void(const LessonPage& page)> KeepPlace;
};

// "按 Enter 继续：课文 第 3 页".
QString OfferText(const LessonPage& page);

class ContinueOffer {
 public:
  // Throws std::invalid_argument when KeepPlace is missing.
  explicit ContinueOffer(ContinueOfferPorts ports);

  // At start: offers the course's remembered place, when it is a page other
  // than the first of a paging mode and the course still has that page.
  void OfferFor(const QString& courseFolder, int16_t textPages, int16_t wordPages);
  // A line shown under the offer, or alone when no place is offered, and
  // gone with it.
  void AddNote(const QString& note);
  // The place offered, now taken (the offer goes); none when none is shown.
  std::optional<LessonPage> Take();
  // Any command: the offer goes.
  void Withdraw();
  // A page the window now shows, kept as its course's place at once.
  // Folders that cannot be a settings key are not kept.
  void Remember(const LessonPage& page);

 private:
  void Show();

  ContinueOfferPorts ports_;
  std::optional<LessonPage> offered_;
  QString note_;
};

}  // namespace orvanta
