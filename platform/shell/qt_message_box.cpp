/*
 * Builds a fresh dialog per message and blocks until closed.
 */
#include "platform/shell/qt_message_box.h"

#include <QMessageBox>

namespace orvanta {

void QtMessageBox::ShowMessage(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Orvanta"), text, QMessageBox::Ok, owner_);
  // The default, AutoText, would render tags in `text`.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace orvanta
