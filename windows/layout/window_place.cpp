#include "windows/layout/window_place.h"

#include <QWidget>

namespace orvanta {

void CentreOver(QWidget& dialog, const QWidget& owner) {
  const QRect over = owner.frameGeometry();
  // Equal margins on both sides (QRect::center() would round towards the top left).
  dialog.move(over.topLeft() + QPoint((over.width() - dialog.width()) / 2, (over.height() - dialog.height()) / 2));
}

}  // namespace orvanta
