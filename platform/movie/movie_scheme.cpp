#include "platform/movie/movie_scheme.h"

#include <QWebEngineUrlScheme>

namespace orvanta {

void RegisterMovieScheme() {
  QWebEngineUrlScheme scheme(kMovieScheme);
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  // Secure: the page gets a secure context (WebAssembly, audio). Local: pages
  // of other schemes may not load from it.
  scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
  QWebEngineUrlScheme::registerScheme(scheme);
}

QUrl MovieSchemeUrl(const QString& path) {
  QUrl url;
  url.setScheme(kMovieScheme);
  url.setHost(kMovieHost);
  url.setPath(path, QUrl::DecodedMode);
  return url;
}

}  // namespace orvanta
