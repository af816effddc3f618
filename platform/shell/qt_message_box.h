#pragma once
#include "platform/shell/message_box.h"

class QWidget;

namespace orvanta {

// The message as a QMessageBox titled "Orvanta" with an OK button only,
// modal over `owner` (or over the whole program when there is none).
class QtMessageBox final : public MessageBoxService {
 public:
  explicit QtMessageBox(QWidget* owner = nullptr) : owner_(owner) {}
  void ShowMessage(const QString& text) override;

 private:
  QWidget* owner_;
};

}  // namespace orvanta
