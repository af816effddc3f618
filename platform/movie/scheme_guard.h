#pragma once
#include <QWebEngineUrlRequestInterceptor>

namespace orvanta {

// Lets the movie page reach only its own scheme and in-memory data: no
// network, no file:// and no other scheme, whatever a movie asks for.
class SchemeGuard : public QWebEngineUrlRequestInterceptor {
  Q_OBJECT
 public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
  void interceptRequest(QWebEngineUrlRequestInfo& info) override;
};

}  // namespace orvanta
