/*
 * Confines a web engine page to a single address: navigation to another URL or inside a frame is
 * refused, a request for a new window gets no page, and script console output goes to a log
 * category.
 */
#include "platform/movie/movie_page.h"

#include <QLoggingCategory>

#include "platform/movie/movie_scheme.h"
#include "platform/movie/movie_scheme_handler.h"

namespace orvanta {

namespace {
// The category starts at warning level, so the debug lines of the page's console stay hidden until
// a logging rule enables them.
Q_LOGGING_CATEGORY(movieLog, "orvanta.movie", QtWarningMsg)
}

MoviePage::MoviePage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {}

QUrl MoviePage::PageUrl() {
  return MovieSchemeUrl(MovieSchemeHandler::PagePath());
}

bool MoviePage::acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) {
  return isMainFrame && url == PageUrl();
}

QWebEnginePage* MoviePage::createWindow(WebWindowType) {
  return nullptr;
}

void MoviePage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int line,
                                         const QString& source) {
  qCDebug(movieLog).noquote() << source << line << message;
}

}  // namespace orvanta
