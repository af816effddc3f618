/*
 * Turns presses of 1 to 4, R and L in the main window into study commands. A press is tested for
 * event type, modifiers, key and window in turn, and goes on to its receiver as soon as one test
 * fails. One that passes them all is consumed here, and reaches the callback unless it is a repeat
 * or the keys are disabled.
 */
#include "windows/study/study_key_filter.h"

#include <QKeyEvent>
#include <QWidget>
#include <utility>

namespace orvanta {

std::optional<StudyKey> StudyKeyOf(int qtKey) {
  switch (qtKey) {
    case Qt::Key_1:
      return StudyKey{StudyKey::Command::Grade, study::Grade::Again};
    case Qt::Key_2:
      return StudyKey{StudyKey::Command::Grade, study::Grade::Hard};
    case Qt::Key_3:
      return StudyKey{StudyKey::Command::Grade, study::Grade::Good};
    case Qt::Key_4:
      return StudyKey{StudyKey::Command::Grade, study::Grade::Easy};
    case Qt::Key_R:
      return StudyKey{StudyKey::Command::Review};
    case Qt::Key_L:
      return StudyKey{StudyKey::Command::Log};
    default:
      return std::nullopt;
  }
}

StudyKeyFilter::StudyKeyFilter(std::function<bool(const QWidget*)> ownWindow, std::function<bool()> enabled,
                               std::function<void(const StudyKey&)> press)
    : ownWindow_(std::move(ownWindow)), enabled_(std::move(enabled)), press_(std::move(press)) {}

bool StudyKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  // An application-wide filter also sees the press on its way through the native window object;
  // taking it at widgets alone avoids acting twice and makes the cast to QWidget below valid.
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  const auto* press = static_cast<QKeyEvent*>(event);
  // Keys with Ctrl, Alt or Meta are left to whoever has the focus; a key held
  // down grades or opens once.
  if (press->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const std::optional<StudyKey> key = StudyKeyOf(press->key());
  if (!key || !ownWindow_(static_cast<QWidget*>(watched)->window())) return false;
  if (!press->isAutoRepeat() && enabled_()) press_(*key);
  return true;
}

}  // namespace orvanta
