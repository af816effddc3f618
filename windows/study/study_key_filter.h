#pragma once
// The study keys of the main window: 1 to 4 grade the page on screen, R
// starts a review, L opens or closes the study log. Taken from the
// application's key presses while the main window is the one in use.
#include <QObject>
#include <functional>
#include <optional>

#include "services/study/fsrs_scheduler.h"

class QWidget;

namespace orvanta {

struct StudyKey {
  enum class Command { Grade, Review, Log } command;
  study::Grade grade = study::Grade::Good;  // for Grade
};

// The study command of a Qt key; none for other keys.
std::optional<StudyKey> StudyKeyOf(int qtKey);

class StudyKeyFilter final : public QObject {
 public:
  // `ownWindow` says whether a top-level window is the main window;
  // `enabled` is false while the course dialog or the prompt is open.
  StudyKeyFilter(std::function<bool(const QWidget*)> ownWindow, std::function<bool()> enabled,
                 std::function<void(const StudyKey&)> press);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<bool(const QWidget*)> ownWindow_;
  std::function<bool()> enabled_;
  std::function<void(const StudyKey&)> press_;
};

}  // namespace orvanta
