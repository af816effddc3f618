#pragma once
#include <QWebEnginePage>

namespace orvanta {

// The one page that hosts Ruffle. It never navigates away from itself and
// opens no windows; its console goes to the "orvanta.movie" log category.
class MoviePage : public QWebEnginePage {
  Q_OBJECT
 public:
  MoviePage(QWebEngineProfile* profile, QObject* parent = nullptr);

  static QUrl PageUrl();

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  QWebEnginePage* createWindow(WebWindowType type) override;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                const QString& source) override;
};

}  // namespace orvanta
