#pragma once
// A modal message to the user, with an OK button only.
#include <QString>

namespace orvanta {

class MessageBoxService {
 public:
  virtual ~MessageBoxService() = default;
  // Returns when the user has closed the message.
  virtual void ShowMessage(const QString& text) = 0;
};

}  // namespace orvanta
